"""Another local account lying in wait for a served session: a listener on the web port the
script is about to take, and an open display on the display number it would take."""

import os
import select
import socket
import subprocess
import threading
import time

class PortSquatter:
    """Binds the first free port from first_port before the script starts, but listens only
    once the script's service for that port is starting, as one that takes the port between the
    script's look at it and the service's bind. Keeps whatever is sent to it."""

    def __init__(self, first_port):
        self.received = b""
        for self.port in range(first_port, first_port + 100):
            self.socket = socket.socket()
            try:
                self.socket.bind(("127.0.0.1", self.port))
                break
            except OSError:
                self.socket.close()
        else:
            raise AssertionError("no free port to squat")
        self.stopping = threading.Event()
        self.thread = None

    def listen_when(self, condition):
        self.thread = threading.Thread(target=self._serve, args=(condition,), daemon=True)
        self.thread.start()

    def _serve(self, condition):
        while not condition():
            if self.stopping.wait(0.05):
                return
        self.socket.listen()
        while not self.stopping.is_set():
            if not select.select([self.socket], [], [], 0.2)[0]:
                continue
            connection, _ = self.socket.accept()
            with connection:
                connection.settimeout(2)
                try:
                    self.received += connection.recv(65536)
                    connection.sendall(b"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                except OSError:
                    pass

    def close(self):
        self.stopping.set()
        if self.thread:
            self.thread.join(5)
        self.socket.close()


def _display_in_use(number):
    if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
        return True
    with open("/proc/net/unix") as table:
        return any(row.split()[-1] == f"@/tmp/.X11-unix/X{number}"
                   for row in table.read().splitlines()[1:])


class DisplaySquatter:
    """An open display server (no cookie asked) on the first display number free of every
    server's sockets, keeping only the abstract socket that clients try first: no lock file and
    no socket file show it to a look at /tmp."""

    def __init__(self):
        for self.number in (n for n in range(100) if not _display_in_use(n)):
            self.process = subprocess.Popen(
                ["Xvfb", f":{self.number}", "-displayfd", "1", "-nolisten", "tcp", "-nolock",
                 "-noreset"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            if self._reported(30):
                os.remove(f"/tmp/.X11-unix/X{self.number}")
                return
            self.close()
        raise AssertionError("no display number to squat")

    def _reported(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.process.poll() is None:
            if select.select([self.process.stdout], [], [], 0.2)[0]:
                return self.process.stdout.readline().strip() == str(self.number).encode()
        return False

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
