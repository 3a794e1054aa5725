"""Serves the built program with scripts/serve, as on a machine without a display, and checks
what a person (and anyone else on the machine) meets: addresses on loopback only, a display and
a VNC server that let in only holders of this run's secrets, a window manager framing the
windows, a browser viewer whose websocket reaches the VNC server, and nothing left running once
the main window is closed or Ctrl+C is pressed.
Usage: serve_test.py SERVE_SCRIPT PROGRAM   (run in the folder the program starts in)"""

import os
import re
import shutil
import signal
import stat
import sys
import traceback

import probes
from session import Session, command_line, running, wait_for

SKIPPED = 77
NEEDED = {"Xvfb": "xvfb", "xauth": "xauth", "openbox": "openbox", "x11vnc": "x11vnc",
          "websockify": "websockify", "xprop": "x11-utils", "wmctrl": "wmctrl",
          "setsid": "util-linux", "openssl": "openssl"}
NOVNC_PAGE = "/usr/share/novnc/vnc.html"
SPLASH, MAIN = "Окно заставки", "Решение систем ур-й методом Гаусса"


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
        self.url = self.session.find_in_output(
            r"http://127\.0\.0\.1:(\d+)/vnc\.html\?autoconnect=1&password=(\S+) ")
        self.web_port = int(self.url[1])
        self.program = wait_for("the program", self.session.program_pid, 60)
        self.runtime = os.path.dirname(self.session.display()[1])
        self.started = None


def check_printed_secret(served):
    assert re.fullmatch(r"[A-Za-z0-9]{8}", served.password), served.password
    assert served.url[2] == served.password, "the page's password differs from the VNC one"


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
    status, body = probes.page(f"http://127.0.0.1:{served.web_port}/vnc.html")
    assert status == 200 and "noVNC" in body, status
    with probes.WebSocket(served.web_port) as websocket:
        assert " 101 " in websocket.status_line, websocket.status_line
        greeting = websocket.message()
        assert greeting.startswith(b"RFB 003."), greeting
        # Taken while the proxy serves a connection, so helpers it started count too.
        served.started = served.session.processes()


def check_ends_everything(served, end, expected_status):
    started = served.started or served.session.processes()
    end(served)
    status = served.session.wait_for_end()
    assert status == expected_status, f"scripts/serve ended with {status}"
    left = [command_line(pid)[0] for pid, start in started if running((pid, start))]
    assert not left, f"still running: {left}"
    assert not os.path.exists(served.runtime), "the runtime folder is left behind"
    assert "XDG_RUNTIME_DIR" not in served.session.output(), served.session.output()


def close_main_window(served):
    served.session.x("wmctrl", "-i", "-c", served.session.window_titled(MAIN))


def press_ctrl_c(served):
    os.killpg(served.session.process.pid, signal.SIGINT)


def run(name, check, *arguments):
    try:
        check(*arguments)
    except Exception:
        print(f"FAIL {name}\n{traceback.format_exc()}", flush=True)
        return False
    print(f"PASS {name}", flush=True)
    return True


def serve_and_check(serve, program, checks, end, expected_status):
    session = Session(serve, program)
    try:
        served = Served(session)
        results = [run(check.__name__, check, served) for check in checks]
        results.append(run(f"ends everything after {end.__name__}", check_ends_everything,
                           served, end, expected_status))
    except Exception:
        traceback.print_exc()
        results = [False]
    session.stop()
    if not all(results):
        print(f"--- scripts/serve printed:\n{session.output()}", flush=True)
    return results


def main():
    serve, program = sys.argv[1:3]
    missing = missing_packages()
    if missing:
        print(f"SKIP: serving needs the Debian packages {', '.join(missing)}, which are not "
              "installed here (scripts/install-deps installs them).")
        return SKIPPED
    results = serve_and_check(serve, program, [
        check_printed_secret, check_only_loopback_listens, check_display_takes_only_the_cookie,
        check_secrets_stay_private, check_vnc_lets_in_only_the_password,
        check_browser_viewer_reaches_vnc, check_window_manager_frames_fixed_dialogs,
    ], close_main_window, 0)
    results += serve_and_check(serve, program, [], press_ctrl_c, 130)
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
