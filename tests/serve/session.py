"""scripts/serve started as a person starts it, and what it shows of itself: its output, its
processes and its virtual display."""

import os
import re
import shutil
import signal
import subprocess
import threading
import time

import probes


def wait_for(what, condition, seconds):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {seconds} s")
        time.sleep(0.2)


def _stat(pid):
    """(state, parent, start time) of a process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return fields[0], int(fields[1]), fields[19]


def _descendants(root):
    children = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            stat = _stat(int(name))
            if stat:
                children.setdefault(stat[1], []).append(int(name))
    found, pending = [], [root]
    while pending:
        for child in children.get(pending.pop(), []):
            found.append(child)
            pending.append(child)
    return found


def running(process):
    """Whether a (pid, start time) pair still names a live process."""
    stat = _stat(process[0])
    return bool(stat) and stat[2] == process[1] and stat[0] != "Z"


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().split(b"\0")
    except OSError:
        return []


class Session:
    def __init__(self, serve, program, settings=None):
        """settings: environment variables to start the script with, beside the test's own."""
        self.program = os.path.realpath(program)
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY")}
        environment.update(settings or {})
        # Whole new session, so a signal to its group is what a terminal's Ctrl+C sends.
        self.process = subprocess.Popen([serve, program], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        env=environment, start_new_session=True)
        self.lines = []
        self.seen = set()
        self.folders = set()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.decode("utf-8", "replace").rstrip("\n"))

    def output(self):
        return "\n".join(self.lines)

    def find_in_output(self, pattern, seconds=90):
        def found():
            match = re.search(pattern, self.output())
            if not match and self.process.poll() is not None:
                raise AssertionError(f"scripts/serve ended ({self.process.returncode}) without it")
            return match
        return wait_for(f"output matching {pattern!r}", found, seconds)

    def processes(self):
        """Every process the script started, with its start time."""
        found = [(pid, _stat(pid)[2]) for pid in _descendants(self.process.pid) if _stat(pid)]
        self.seen.update(found)
        return found

    def pid_of(self, executable):
        """The first started process running executable, directly or through its interpreter."""
        for pid in _descendants(self.process.pid):
            if executable in [os.path.basename(part.decode()) for part in command_line(pid)[:2]]:
                return pid
        return None

    def program_pid(self):
        """The program's process, known by its executable or, for a script that hands over to
        another one, by the name it runs that under."""
        for pid in _descendants(self.process.pid):
            try:
                if os.readlink(f"/proc/{pid}/exe") == self.program:
                    return pid
            except OSError:
                continue
            line = command_line(pid)
            if line and os.path.basename(line[0].decode()) == os.path.basename(self.program):
                return pid
        return None

    def display(self):
        """The virtual display's name, from the sockets its server listens on, and its cookie
        file, from the server's command line."""
        server = self.pid_of("Xvnc")
        numbers = probes.x_display_numbers(probes.socket_inodes([server]))
        assert len(numbers) == 1, f"the run's display server ({server}) holds displays {numbers}"
        line = [part.decode() for part in command_line(server)]
        return f":{numbers.pop()}", line[line.index("-auth") + 1]

    def x(self, *command, cookie=True):
        display, cookie_file = self.display()
        environment = dict(os.environ, DISPLAY=display,
                           XAUTHORITY=cookie_file if cookie else os.devnull)
        return subprocess.run(command, env=environment, capture_output=True, text=True, timeout=20)

    def screen_size(self):
        root = self.x("xwininfo", "-root").stdout
        return tuple(int(re.search(rf"{side}: *(\d+)", root)[1]) for side in ("Width", "Height"))

    def frame(self, window):
        """The outer rectangle (x, y, width, height) of a framed window."""
        client = self.x("xwininfo", "-id", window).stdout
        x, y, width, height = (int(re.search(rf"{field}: *(-?\d+)", client)[1]) for field in (
            "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        extents = self.x("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
        left, right, top, bottom = map(int, re.search(r"= (.*)", extents)[1].split(","))
        return x - left, y - top, width + left + right, height + top + bottom

    def windows(self):
        """Title by window id, as the window manager lists them."""
        listing = self.x("wmctrl", "-l").stdout.splitlines()
        return {line.split(None, 3)[0]: (line.split(None, 3) + [""])[3] for line in listing}

    def window_titled(self, title, seconds=60):
        def found():
            return next((id for id, name in self.windows().items() if name == title), None)
        return wait_for(f"window {title!r}", found, seconds)

    def wait_for_end(self, seconds=40):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"scripts/serve still running {seconds} s later") from None

    def stop(self):
        """Ends whatever is left when a check failed, so that nothing outlives the test: what
        the script still runs, and what it was once seen to run (it may have died without
        ending it), and the folders it was seen to keep."""
        if self.process.poll() is None:
            self.processes()
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                pass
        for process in filter(running, self.seen):
            try:
                os.kill(process[0], signal.SIGKILL)
            except OSError:
                pass
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)
