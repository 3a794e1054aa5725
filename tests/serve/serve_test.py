"""Serves the built program with scripts/serve, as on a machine without a display, and checks
what a person (and anyone else on the machine) meets: addresses on loopback only, a display and
a VNC server that let in only holders of this run's secrets, a websocket that only the page's
own origin opens, a window manager framing the windows, another account's listener and display
lying in wait that get neither the password nor a client, two runs at once, and nothing left
running once the main window is closed, Ctrl+C is pressed or the script is killed outright.
Usage: serve_test.py SERVE_SCRIPT PROGRAM   (run in the folder the program starts in)"""

import os
import re
import shutil
import signal
import stat
import sys
import time
import traceback
import urllib.error
import urllib.parse

import probes
from session import Session, command_line, running, wait_for
from squatters import DisplaySquatter, PortSquatter

SKIPPED = 77
NEEDED = {"Xvfb": "xvfb", "xauth": "xauth", "openbox": "openbox", "x11vnc": "x11vnc",
          "websockify": "websockify", "xprop": "x11-utils", "wmctrl": "wmctrl",
          "xsetroot": "x11-xserver-utils", "setsid": "util-linux", "setpriv": "util-linux",
          "openssl": "openssl"}
NOVNC_PAGE = "/usr/share/novnc/vnc.html"
SPLASH, MAIN = "Окно заставки", "Решение систем ур-й методом Гаусса"
IGNORES_TERM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ignores-term")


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
        self.program = wait_for("the program", self.session.program_pid, 60)
        self.display, cookie = self.session.display()
        self.runtime = os.path.dirname(cookie)
        session.folders.add(self.runtime)
        self.started = None

    def page_as_fetched(self):
        """What a browser asks the server for when given the printed address."""
        return probes.page(urllib.parse.urldefrag(self.address).url)


def check_printed_address(served):
    assert re.fullmatch(r"[A-Za-z0-9]{8}", served.password), served.password
    parts = urllib.parse.urlsplit(served.address)
    assert (parts.scheme, parts.hostname, parts.path) == ("http", "127.0.0.1", "/vnc.html"), \
        served.address
    assert not parts.query, f"settings in the query string, which the browser sends: {served.address}"
    settings = dict(urllib.parse.parse_qsl(parts.fragment))
    assert settings == {"autoconnect": "1", "resize": "scale", "password": served.password}, settings


def check_only_loopback_listens(served):
    bound = probes.bound_addresses(probes.socket_inodes(pid for pid, _ in served.session.processes()))
    outside = [entry for entry in bound if not entry[1].is_loopback]
    assert not outside, f"listening beyond loopback: {outside}"
    ports = {port for _, _, port in bound}
    assert {served.vnc_port, served.web_port} <= ports, f"printed ports not among {sorted(ports)}"


def check_display_takes_only_the_cookie(served):
    assert served.session.x("xprop", "-root", cookie=False).returncode != 0, \
        "the display lets in a client without the cookie"
    assert served.session.x("xprop", "-root").returncode == 0


def check_secrets_stay_private(served):
    for pid, _ in served.session.processes():
        assert served.password.encode() not in b" ".join(command_line(pid)), \
            f"the password stands on the command line of {command_line(pid)[0]}"
    folder = os.stat(served.runtime)
    assert stat.S_IMODE(folder.st_mode) == 0o700 and folder.st_uid == os.getuid(), oct(folder.st_mode)
    with open(f"/proc/{served.program}/environ", "rb") as environ:
        assert f"XDG_RUNTIME_DIR={served.runtime}".encode() in environ.read().split(b"\0")
    for name in os.listdir(served.runtime):
        path = os.path.join(served.runtime, name)
        if os.path.isfile(path):
            with open(path, "rb") as kept:
                assert served.password.encode() not in kept.read(), f"{name} keeps the password"


def check_vnc_lets_in_only_the_password(served):
    greeting, types = probes.rfb_security_types(served.vnc_port)
    assert greeting.startswith(b"RFB 003."), greeting
    assert types == [probes.RFB_VNC_AUTH], f"security types offered: {types}"
    assert probes.rfb_authenticates(served.vnc_port, served.password), "the printed password fails"
    assert not probes.rfb_authenticates(served.vnc_port, served.password[::-1]), \
        "a wrong password gets in"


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


def check_password_keeps_from_squatter(served, squatter):
    try:
        status = served.page_as_fetched()[0]
    except urllib.error.URLError as error:
        status = error
    assert served.password.encode() not in squatter.received, \
        f"the squatter on port {squatter.port} got the password: {squatter.received[:200]}"
    assert status == 200 and served.web_port != squatter.port, \
        f"the printed address {served.address} answers {status}"


def check_runs_apart(first, second, port_squatter, display_squatter):
    displays = [first.display, second.display, f":{display_squatter.number}"]
    assert len(set(displays)) == 3, f"displays of the runs and the squatter: {displays}"
    ports = [first.vnc_port, first.web_port, second.vnc_port, second.web_port, port_squatter.port]
    assert len(set(ports)) == 5, f"ports of the runs and the squatter: {ports}"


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


def serve_and_check(serve, program, checks, end, expected_status, grace=0.0):
    session = Session(serve, program)
    try:
        served = Served(session)
        results = [run(check.__name__, check, served) for check in checks]
        results.append(run(f"ends everything after {end.__name__} ({os.path.basename(program)})",
                           check_ends_everything, served, end, expected_status, grace))
    except Exception:
        traceback.print_exc()
        results = [False]
    return report([session], results)


def serve_two_beside_squatters(serve, program):
    """Two runs started at the same moment while another account squats the first free web
    port and display number; the first is then killed outright, the second ended by Ctrl+C."""
    port_squatter, display_squatter = PortSquatter(), DisplaySquatter()
    sessions = [Session(serve, program), Session(serve, program)]
    port_squatter.listen_when(lambda: any(session.pid_of("websockify") for session in sessions))
    try:
        first, second = [Served(session) for session in sessions]
        results = [run("both runs serve apart from each other and the squatters", check_runs_apart,
                       first, second, port_squatter, display_squatter)]
        for name, served in (("first", first), ("second", second)):
            results += [run(f"{check.__name__} ({name} run)", check, served)
                        for check in (check_printed_address, check_only_loopback_listens)]
            results += [run(f"{check.__name__} ({name} run)", check, served, squatter)
                        for check, squatter in ((check_keeps_to_own_display, display_squatter),
                                                (check_password_keeps_from_squatter, port_squatter))]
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
        port_squatter.close()
        display_squatter.close()
    return report(sessions, results)


def main():
    serve, program = sys.argv[1:3]
    missing = missing_packages()
    if missing:
        print(f"SKIP: serving needs the Debian packages {', '.join(missing)}, which are not "
              "installed here (scripts/install-deps installs them).")
        return SKIPPED
    results = serve_and_check(serve, program, [
        check_printed_address, check_only_loopback_listens, check_display_takes_only_the_cookie,
        check_secrets_stay_private, check_vnc_lets_in_only_the_password,
        check_browser_viewer_reaches_vnc, check_window_manager_frames_fixed_dialogs,
    ], close_main_window, 0)
    results += serve_two_beside_squatters(serve, program)
    # A program that ignores TERM gets KILL 5 s later, so the clean-up ends; when the script is
    # killed outright, it still ends within 2 s.
    results += serve_and_check(serve, IGNORES_TERM, [], press_ctrl_c, 130)
    results += serve_and_check(serve, IGNORES_TERM, [], kill_script, -signal.SIGKILL, 2.0)
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
