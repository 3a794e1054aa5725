"""Serves the built program with scripts/serve, as on a machine without a display, and checks
what a person (and anyone else on the machine) meets: addresses on loopback only, a display and
a VNC server that let in only holders of this run's secrets, a websocket that only the page's
own origin opens, a screen that takes the size a viewer asks for with the splash kept in its
middle and the main window kept on it, a window manager framing the windows, a file the program saves downloading with the secret
only and kept after the run, another account's listeners and display lying in wait that get
neither secret nor a client, two runs at once, and nothing left running once the main window is
closed, Ctrl+C is pressed or the script is killed outright.
Usage: serve_test.py SERVE_SCRIPT PROGRAM PROBE_PLUGINS   (run in the folder the program starts
in; PROBE_PLUGINS holds generic/save_probe.so)"""

import os
import re
import shutil
import signal
import stat
import sys
import tempfile
import time
import traceback
import urllib.error
import urllib.parse

import probes
from session import Session, command_line, running, wait_for
from squatters import DisplaySquatter, PortSquatter

SKIPPED = 77
NEEDED = {"Xvnc": "tigervnc-standalone-server", "vncpasswd": "tigervnc-tools", "Xvfb": "xvfb",
          "xauth": "xauth", "openbox": "openbox", "websockify": "websockify", "xprop": "x11-utils",
          "xwininfo": "x11-utils", "wmctrl": "wmctrl",
          "xsetroot": "x11-xserver-utils", "setsid": "util-linux", "setpriv": "util-linux",
          "openssl": "openssl"}
NOVNC_PAGE = "/usr/share/novnc/vnc.html"
SPLASH, MAIN = "Окно заставки", "Решение систем ур-й методом Гаусса"
IGNORES_TERM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ignores-term")
FIRST_WEB_PORT, FIRST_DOWNLOADS_PORT = 6080, 6180
# What the probe saves, with a name as a report of the program's may have.
SAVED_NAME, SAVED_BYTES = "Отчёт №1 (x+y).txt", "Решение:\r\nX1 = 1,00000000000024E-38\n".encode()
# A variant uploaded from the browser, into the folder where the program's dialogs start.
UPLOADED_NAME, UPLOADED_BYTES = "Вариант 7.csv", "1,5;2;3\r\n4;5;6\r\n".encode()


def missing_packages():
    missing = sorted({package for command, package in NEEDED.items() if not shutil.which(command)})
    return missing + ([] if os.path.exists(NOVNC_PAGE) else ["novnc"])


class Served:
    """One run of the script with the addresses and secrets it printed."""

    def __init__(self, session):
        self.session = session
        vnc = self.session.find_in_output(
            r"Connect a VNC viewer to 127\.0\.0\.1:(\d+) with the password (\S+),")
        self.vnc_port, self.password = int(vnc[1]), vnc[2]
        self.address = self.session.find_in_output(r"or open (\S+) in a browser\.")[1]
        self.web_port = urllib.parse.urlsplit(self.address).port
        self.origin = f"http://127.0.0.1:{self.web_port}"
        self.downloads = self.session.find_in_output(r"(?m)Download the files the program saves, and upload files for it to open, at (\S+)$")[1]
        downloads = urllib.parse.urlsplit(self.downloads)
        self.downloads_port, self.downloads_secret = downloads.port, downloads.path.strip("/")
        self.program = wait_for("the program", self.session.program_pid, 60)
        self.display, cookie = self.session.display()
        self.runtime = os.path.dirname(cookie)
        session.folders.add(self.runtime)
        self.started = None

    def page_as_fetched(self):
        """What a browser asks the server for when given the printed address."""
        return probes.page(urllib.parse.urldefrag(self.address).url)

    def secrets(self):
        return [self.password.encode(), self.downloads_secret.encode()]


def check_printed_address(served):
    assert re.fullmatch(r"[A-Za-z0-9]{8}", served.password), served.password
    parts = urllib.parse.urlsplit(served.address)
    assert (parts.scheme, parts.hostname, parts.path) == ("http", "127.0.0.1", "/vnc.html"), \
        served.address
    assert not parts.query, f"settings in the query string, which the browser sends: {served.address}"
    settings = dict(urllib.parse.parse_qsl(parts.fragment))
    assert settings == {"autoconnect": "1", "resize": "remote", "password": served.password}, settings
    assert re.fullmatch(r"http://127\.0\.0\.1:\d+/[A-Za-z0-9]{22,}/", served.downloads), served.downloads
    assert served.password not in served.downloads, served.downloads


def check_only_loopback_listens(served):
    bound = probes.bound_addresses(probes.socket_inodes(pid for pid, _ in served.session.processes()))
    outside = [entry for entry in bound if not entry[1].is_loopback]
    assert not outside, f"listening beyond loopback: {outside}"
    ports = {port for _, _, port in bound}
    assert {served.vnc_port, served.web_port, served.downloads_port} <= ports, \
        f"printed ports not among {sorted(ports)}"


def check_display_takes_only_the_cookie(served):
    assert served.session.x("xprop", "-root", cookie=False).returncode != 0, \
        "the display lets in a client without the cookie"
    assert served.session.x("xprop", "-root").returncode == 0


def check_secrets_stay_private(served):
    for pid, _ in served.session.processes():
        for secret in served.secrets():
            assert secret not in b" ".join(command_line(pid)), \
                f"a secret stands on the command line of {command_line(pid)[0]}"
    folder = os.stat(served.runtime)
    assert stat.S_IMODE(folder.st_mode) == 0o700 and folder.st_uid == os.getuid(), oct(folder.st_mode)
    with open(f"/proc/{served.program}/environ", "rb") as environ:
        assert f"XDG_RUNTIME_DIR={served.runtime}".encode() in environ.read().split(b"\0")
    for name in os.listdir(served.runtime):
        path = os.path.join(served.runtime, name)
        if os.path.isfile(path):
            with open(path, "rb") as kept:
                content = kept.read()
                assert not any(secret in content for secret in served.secrets()), f"{name} keeps a secret"


def check_vnc_lets_in_only_the_password(served):
    greeting, types = probes.rfb_security_types(served.vnc_port)
    assert greeting.startswith(b"RFB 003."), greeting
    assert types == [probes.RFB_VNC_AUTH], f"security types offered: {types}"
    assert probes.rfb_authenticates(served.vnc_port, served.password), "the printed password fails"
    assert not probes.rfb_authenticates(served.vnc_port, served.password[::-1]), \
        "a wrong password gets in"


def check_splash_keeps_to_the_middle(served):
    """The splash is up when the browser viewer connects and asks for its window's size: it stays
    in the middle of each size of screen."""
    session = served.session
    splash = session.window_titled(SPLASH)
    with probes.RfbViewer(served.vnc_port, served.password) as viewer:
        for size in ((1000, 557), (1280, 1024)):
            assert viewer.request_size(*size) == (0, size), f"asked for {size}"

            def centred():
                x, y, width, height = session.frame(splash)
                return abs(2 * x + width - size[0]) <= 1 and abs(2 * y + height - size[1]) <= 1 and (x, y)
            wait_for(f"the splash in the middle of a screen of {size}", centred, 10)


def check_window_manager_frames_fixed_dialogs(served):
    session = served.session
    root = session.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout
    assert "window id" in root, f"no window manager: {root}"
    session.x("wmctrl", "-i", "-c", session.window_titled(SPLASH))
    main = session.window_titled(MAIN)
    properties = session.x("xprop", "-id", main, "_NET_WM_ALLOWED_ACTIONS", "_NET_FRAME_EXTENTS").stdout
    assert "_NET_WM_ACTION_CLOSE" in properties and "_NET_WM_ACTION_MOVE" in properties, properties
    for action in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
        assert f"_NET_WM_ACTION_{action}" not in properties, f"{action} allowed: {properties}"
    left, right, top, bottom = map(int, re.search(r"EXTENTS\(CARDINAL\) = (.*)", properties)[1].split(","))
    assert top > bottom, f"no title bar: frame extents {left}, {right}, {top}, {bottom}"


def check_browser_viewer_reaches_vnc(served):
    status, body = served.page_as_fetched()
    assert status == 200 and "noVNC" in body, status
    # Another local account's page differs from ours only in its port, or is served on ::1.
    for origin, admitted in ((served.origin, True), (f"http://localhost:{served.web_port}", False),
                             (f"http://127.0.0.1:{served.web_port + 1}", False),
                             ("http://example.com", False), (None, False)):
        with probes.WebSocket(served.web_port, origin) as websocket:
            assert websocket.opened == admitted, f"origin {origin}: {websocket.status_line}"
            if admitted:
                greeting = websocket.message()
                assert greeting.startswith(b"RFB 003."), greeting
                # Taken while the proxy serves a connection, so helpers it started count too.
                served.started = served.session.processes()


def wholly_on(frame, screen):
    x, y, width, height = frame
    return 0 <= x and x + width <= screen[0] and 0 <= y and y + height <= screen[1]


def check_screen_follows_the_viewer(served):
    """Each size a viewer asks for becomes the screen's. A screen that shrinks keeps the main
    window wholly on it; one that grows moves nothing."""
    session = served.session
    main = session.window_titled(MAIN)
    with probes.RfbViewer(served.vnc_port, served.password) as viewer:
        # Where a smaller screen would leave it partly off: near the bottom right corner.
        session.x("wmctrl", "-i", "-r", main, "-e", "0,900,700,-1,-1")
        placed = wait_for("the main window moved", lambda: (
            frame := session.frame(main))[:2] != (0, 155) and frame, 10)
        for size in ((800, 600), (1366, 768), (1023, 611), (1920, 1080)):
            status, reported = viewer.request_size(*size)
            assert (status, reported) == (0, size), f"asked for {size}: status {status}, {reported}"
            assert session.screen_size() == size, f"asked for {size}, the screen is {session.screen_size()}"
            may_move = not wholly_on(placed, size)
            frame = wait_for(f"the main window wholly on a screen of {size}", lambda: (
                frame := session.frame(main)) and wholly_on(frame, size) and (may_move or frame == placed) and frame, 10)
            # Nothing more happens later either.
            time.sleep(0.5)
            assert session.frame(main) == frame, f"{frame}, then {session.frame(main)}"
            placed = frame


def check_downloads(served):
    """The file the program saved is listed and downloads with the secret, and a file uploaded
    through the page lands beside it, in the program's documents folder; every other address,
    with a wrong secret or none, gets the same refusal and learns nothing; no other account can
    list or read the folder."""
    saved = served.session.find_in_output(r"(?m)^saved (.+)$")[1]
    folder = os.path.dirname(saved)
    assert os.path.basename(saved) == SAVED_NAME, saved
    status = os.stat(folder)
    assert stat.S_IMODE(status.st_mode) == 0o700 and status.st_uid == os.getuid(), oct(status.st_mode)

    name, secret = urllib.parse.quote(SAVED_NAME), served.downloads_secret
    status, headers, body = probes.get(served.downloads_port, f"/{secret}/")
    assert status == 200 and f'href="{name}"' in body.decode(), (status, body)
    status, headers, body = probes.get(served.downloads_port, f"/{secret}/{name}")
    assert (status, body) == (200, SAVED_BYTES), (status, body[:100])
    assert headers["Content-Disposition"] == f"attachment; filename*=UTF-8''{name}", headers

    status, headers, _ = probes.upload(served.downloads_port, f"/{secret}/", UPLOADED_NAME, UPLOADED_BYTES,
                                       f"http://127.0.0.1:{served.downloads_port}")
    assert status == 303, status
    with open(os.path.join(folder, UPLOADED_NAME), "rb") as uploaded:
        assert uploaded.read() == UPLOADED_BYTES

    wrong = secret[:-1] + ("A" if secret[-1] != "A" else "B")
    for path in ("/", f"/{name}", f"/{wrong}/", f"/{wrong}/{name}", f"/{secret[:-1]}/",
                 f"/{secret}A/", f"/{secret}", f"/{secret}{name}", f"/{wrong}/../{secret}/",
                 f"/{secret}/%2e%2e/{secret}/{name}", f"/{secret}/..%2F{os.path.basename(folder)}%2F{name}",
                 f"/{secret}/.", f"/{secret}/%2Fetc%2Fpasswd"):
        status, _, body = probes.get(served.downloads_port, path)
        assert status == 404 and body == b"Not found\n", f"{path}: {status} {body[:100]}"


def check_saved_files_outlive_the_run(served):
    saved = served.session.find_in_output(r"(?m)^saved (.+)$")[1]
    kept = served.session.find_in_output(r"(?m)The files the program saved in this run are kept in (.+)$")[1]
    assert kept == os.path.dirname(saved), f"kept in {kept}, saved as {saved}"
    with open(saved, "rb") as file:
        assert file.read() == SAVED_BYTES
    assert served.session.lines[-1].startswith("The files the program saved"), served.session.lines[-1]


def check_keeps_to_own_display(served, squatter):
    assert served.display != f":{squatter.number}", f"serving on the squatted display {served.display}"
    for pid, _ in served.session.processes():
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
        except OSError:
            continue
        for variable in variables:
            if variable.startswith(b"DISPLAY="):
                assert variable.decode() == f"DISPLAY={served.display}", \
                    f"{command_line(pid)[0]} on {variable.decode()}, not {served.display}"


def check_secrets_keep_from_squatters(served, squatters):
    """Neither secret reaches a squatter, and each printed address reaches this run's own."""
    status = served.page_as_fetched()[0]
    listing = probes.get(served.downloads_port, f"/{served.downloads_secret}/")[0]
    for squatter in squatters:
        assert not any(secret in squatter.received for secret in served.secrets()), \
            f"the squatter on port {squatter.port} got a secret: {squatter.received[:200]}"
        assert squatter.port not in (served.web_port, served.downloads_port), squatter.port
    assert (status, listing) == (200, 200), f"the printed addresses answer {status} and {listing}"


def check_runs_apart(first, second, port_squatters, display_squatter):
    displays = [first.display, second.display, f":{display_squatter.number}"]
    assert len(set(displays)) == 3, f"displays of the runs and the squatter: {displays}"
    ports = [port for served in (first, second)
             for port in (served.vnc_port, served.web_port, served.downloads_port)]
    ports += [squatter.port for squatter in port_squatters]
    assert len(set(ports)) == len(ports), f"ports of the runs and the squatters: {ports}"


def check_ends_everything(served, end, expected_status, grace=0.0):
    """Ends the run; once the script has ended, or within grace seconds of its end when it is
    given no chance to clean up, nothing it started runs and its folder is gone."""
    started = served.started or served.session.processes()
    begun = time.monotonic()
    end(served)
    status = served.session.wait_for_end()
    assert status == expected_status, f"scripts/serve ended with {status}"
    deadline = time.monotonic() + grace
    while True:
        left = [command_line(pid)[0] for pid, start in started if running((pid, start))]
        folder_left = os.path.exists(served.runtime)
        if not left and not folder_left:
            break
        assert time.monotonic() < deadline, f"still running: {left}, folder left: {folder_left}"
        time.sleep(0.02)
    print(f"    all ended {time.monotonic() - begun:.2f} s after {end.__name__}", flush=True)
    assert "XDG_RUNTIME_DIR" not in served.session.output(), served.session.output()


def close_main_window(served):
    served.session.x("wmctrl", "-i", "-c", served.session.window_titled(MAIN))


def press_ctrl_c(served):
    os.killpg(served.session.process.pid, signal.SIGINT)


def kill_script(served):
    os.kill(served.session.process.pid, signal.SIGKILL)


def run(name, check, *arguments):
    try:
        check(*arguments)
    except Exception:
        print(f"FAIL {name}\n{traceback.format_exc()}", flush=True)
        return False
    print(f"PASS {name}", flush=True)
    return True


def report(sessions, results):
    for session in sessions:
        session.stop()
    if not all(results):
        for session in sessions:
            print(f"--- scripts/serve printed:\n{session.output()}", flush=True)
    return results


def serve_and_check(serve, program, settings, checks, end, expected_status, grace=0.0, after=()):
    """checks run while the program is served, after once the run has ended."""
    session = Session(serve, program, settings)
    try:
        served = Served(session)
        results = [run(check.__name__, check, served) for check in checks]
        results.append(run(f"ends everything after {end.__name__} ({os.path.basename(program)})",
                           check_ends_everything, served, end, expected_status, grace))
        results += [run(check.__name__, check, served) for check in after]
    except Exception:
        traceback.print_exc()
        results = [False]
    return report([session], results)


def serve_two_beside_squatters(serve, program, settings):
    """Two runs started at the same moment while another account squats the first free web and
    downloads ports and display number; the first is then killed outright, the second ended by
    Ctrl+C."""
    port_squatters = [PortSquatter(FIRST_WEB_PORT), PortSquatter(FIRST_DOWNLOADS_PORT)]
    display_squatter = DisplaySquatter()
    sessions = [Session(serve, program, settings), Session(serve, program, settings)]
    for squatter, service in zip(port_squatters, ("websockify", "serve-downloads")):
        squatter.listen_when(lambda service=service: any(session.pid_of(service) for session in sessions))
    try:
        first, second = [Served(session) for session in sessions]
        results = [run("both runs serve apart from each other and the squatters", check_runs_apart,
                       first, second, port_squatters, display_squatter)]
        for name, served in (("first", first), ("second", second)):
            results += [run(f"{check.__name__} ({name} run)", check, served)
                        for check in (check_printed_address, check_only_loopback_listens)]
            results += [run(f"{check.__name__} ({name} run)", check, served, squatter)
                        for check, squatter in ((check_keeps_to_own_display, display_squatter),
                                                (check_secrets_keep_from_squatters, port_squatters))]
        with probes.WebSocket(first.web_port, first.origin) as websocket:
            websocket.message()
            first.started = first.session.processes()
            results.append(run("ends everything within 2 s of kill -9", check_ends_everything,
                               first, kill_script, -signal.SIGKILL, 2.0))
        results.append(run("ends everything after press_ctrl_c (second run)",
                           check_ends_everything, second, press_ctrl_c, 130))
    except Exception:
        traceback.print_exc()
        results = [False]
    finally:
        for squatter in port_squatters:
            squatter.close()
        display_squatter.close()
    return report(sessions, results)


def check_only_the_saving_run_keeps_a_folder(data_home):
    """Runs that saved nothing, killed outright or not, leave no folder behind; the saving run
    keeps the file it saved and the one uploaded."""
    served = os.path.join(data_home, "gauss", "served")
    kept = {name: os.listdir(os.path.join(served, name)) for name in os.listdir(served)}
    assert [sorted(files) for files in kept.values()] == [sorted([SAVED_NAME, UPLOADED_NAME])], \
        f"folders kept: {kept}"


def main():
    serve, program, plugins = sys.argv[1:4]
    missing = missing_packages()
    if missing:
        print(f"SKIP: serving needs the Debian packages {', '.join(missing)}, which are not "
              "installed here (scripts/install-deps installs them).")
        return SKIPPED
    # The folders of saved files go to a data folder of the test's own, not the home folder.
    with tempfile.TemporaryDirectory() as data_home:
        settings = {"XDG_DATA_HOME": data_home}
        saving = dict(settings, QT_PLUGIN_PATH=plugins, QT_QPA_GENERIC_PLUGINS="saveprobe",
                      SAVE_PROBE_NAME=SAVED_NAME, SAVE_PROBE_TEXT=SAVED_BYTES.decode())
        results = serve_and_check(serve, program, saving, [
            check_printed_address, check_only_loopback_listens, check_display_takes_only_the_cookie,
            check_secrets_stay_private, check_vnc_lets_in_only_the_password,
            check_browser_viewer_reaches_vnc, check_splash_keeps_to_the_middle,
            check_window_manager_frames_fixed_dialogs,
            check_screen_follows_the_viewer, check_downloads,
        ], close_main_window, 0, after=[check_saved_files_outlive_the_run])
        results += serve_two_beside_squatters(serve, program, settings)
        # A program that ignores TERM gets KILL 5 s later, so the clean-up ends; when the script is
        # killed outright, it still ends within 2 s.
        results += serve_and_check(serve, IGNORES_TERM, settings, [], press_ctrl_c, 130)
        results += serve_and_check(serve, IGNORES_TERM, settings, [], kill_script, -signal.SIGKILL, 2.0)
        results.append(run("only the saving run keeps a folder", check_only_the_saving_run_keeps_a_folder,
                           data_home))
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
