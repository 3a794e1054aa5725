"""What a client on this machine sees of a served session: its listening sockets, the VNC
server's handshake, the web page and its websocket."""

import base64
import http.client
import ipaddress
import os
import re
import socket
import struct
import subprocess
import urllib.request

RFB_VNC_AUTH = 2


def receive_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise AssertionError(f"connection closed after {len(data)} of {count} bytes")
        data += chunk
    return data


def socket_inodes(pids):
    inodes = set()
    for pid in pids:
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
                if target.startswith("socket:["):
                    inodes.add(target[8:-1])
        except OSError:
            continue
    return inodes


def _address(hex_address):
    raw = bytes.fromhex(hex_address)
    # The kernel prints each 32-bit word in the machine's (little-endian) order.
    words = b"".join(raw[i:i + 4][::-1] for i in range(0, len(raw), 4))
    address = ipaddress.ip_address(words)
    if isinstance(address, ipaddress.IPv6Address) and address.ipv4_mapped:
        return address.ipv4_mapped
    return address


def bound_addresses(inodes):
    """(protocol, address, port) of every listening TCP socket and bound UDP socket among inodes."""
    found = []
    for protocol in ("tcp", "tcp6", "udp", "udp6"):
        try:
            with open(f"/proc/net/{protocol}") as table:
                rows = table.read().splitlines()[1:]
        except OSError:
            continue
        for row in rows:
            fields = row.split()
            local, state, inode = fields[1], fields[3], fields[9]
            if inode not in inodes or (protocol.startswith("tcp") and state != "0A"):
                continue
            host, port = local.split(":")
            found.append((protocol, _address(host), int(port, 16)))
    return found


def x_display_numbers(inodes):
    """The display numbers of the X server sockets among inodes, the abstract ones included."""
    numbers = set()
    with open("/proc/net/unix") as table:
        for row in table.read().splitlines()[1:]:
            fields = row.split()
            if len(fields) == 8 and fields[6] in inodes:
                match = re.fullmatch(r"@?/tmp/\.X11-unix/X(\d+)", fields[7])
                if match:
                    numbers.add(int(match[1]))
    return numbers


def rfb_security_types(port):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        greeting = receive_exactly(connection, 12)
        connection.sendall(b"RFB 003.008\n")
        count = receive_exactly(connection, 1)[0]
        return greeting, list(receive_exactly(connection, count))


def _vnc_response(challenge, password):
    # VNC authentication is DES with the password, each byte's bits reversed, as the key.
    key = bytes(int(f"{byte:08b}"[::-1], 2) for byte in password.encode().ljust(8, b"\0")[:8])
    result = subprocess.run(
        ["openssl", "enc", "-des-ecb", "-nopad", "-provider", "legacy", "-provider", "default",
         "-K", key.hex()], input=challenge, capture_output=True, check=True)
    return result.stdout


def _rfb_log_in(connection, password):
    """Whether the VNC server accepts password after offering VNC authentication."""
    receive_exactly(connection, 12)
    connection.sendall(b"RFB 003.008\n")
    count = receive_exactly(connection, 1)[0]
    receive_exactly(connection, count)
    connection.sendall(bytes([RFB_VNC_AUTH]))
    challenge = receive_exactly(connection, 16)
    connection.sendall(_vnc_response(challenge, password))
    return receive_exactly(connection, 4) == b"\0\0\0\0"


def rfb_authenticates(port, password):
    """Whether the VNC server accepts password after offering VNC authentication."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        return _rfb_log_in(connection, password)


class RfbViewer:
    """A VNC viewer logged in with the password that asks for screen sizes, as the browser
    viewer does whenever its window changes size (SetDesktopSize)."""

    RAW, DESKTOP_SIZE, EXTENDED_DESKTOP_SIZE = 0, -223, -308
    SET_DESKTOP_SIZE = 251

    def __init__(self, port, password):
        self.connection = socket.create_connection(("127.0.0.1", port), timeout=10)
        assert _rfb_log_in(self.connection, password), "the password fails"
        self.connection.sendall(b"\1")  # shared, as the browser viewer asks
        width, height, bits_per_pixel = struct.unpack(">HHB", receive_exactly(self.connection, 5))
        receive_exactly(self.connection, 15)
        receive_exactly(self.connection, struct.unpack(">I", receive_exactly(self.connection, 4))[0])
        self.bytes_per_pixel = bits_per_pixel // 8
        encodings = (self.RAW, self.DESKTOP_SIZE, self.EXTENDED_DESKTOP_SIZE)
        self.connection.sendall(struct.pack(f">BxH{len(encodings)}i", 2, len(encodings), *encodings))
        # The server tells its screens' layout in its first update to a viewer that knows it.
        self.screens = self._desktop_size(reason=0)[2]

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.connection.close()

    def request_size(self, width, height):
        """Asks for a single screen of width × height; returns the server's verdict (0: done)
        and the size it reports."""
        screen_id, flags = self.screens[0][0], self.screens[0][5]
        self.connection.sendall(struct.pack(">BxHHBxIHHHHI", self.SET_DESKTOP_SIZE, width, height, 1,
                                            screen_id, 0, 0, width, height, flags))
        status, size, self.screens = self._desktop_size(reason=1)
        return status, size

    def _desktop_size(self, reason):
        """Reads updates (asking for a pixel of them) until the server reports its screens for
        reason (0: its own change, 1: this viewer's request)."""
        while True:
            self.connection.sendall(struct.pack(">BBHHHH", 3, reason == 1, 0, 0, 1, 1))
            kind = receive_exactly(self.connection, 1)[0]
            if kind != 0:
                self._skip_message(kind)
                continue
            found = None
            for _ in range(struct.unpack(">xH", receive_exactly(self.connection, 3))[0]):
                x, y, width, height, encoding = struct.unpack(">HHHHi", receive_exactly(self.connection, 12))
                if encoding == self.RAW:
                    receive_exactly(self.connection, width * height * self.bytes_per_pixel)
                elif encoding == self.EXTENDED_DESKTOP_SIZE:
                    count = receive_exactly(self.connection, 4)[0]
                    screens = [struct.unpack(">IHHHHI", receive_exactly(self.connection, 16))
                               for _ in range(count)]
                    if x == reason:
                        found = (y, (width, height), screens)
            if found:
                return found

    def _skip_message(self, kind):
        if kind == 1:  # colour map entries
            receive_exactly(self.connection, 6 * struct.unpack(">xHH", receive_exactly(self.connection, 5))[1])
        elif kind == 3:  # cut text
            receive_exactly(self.connection, struct.unpack(">3xI", receive_exactly(self.connection, 7))[0])
        elif kind != 2:  # anything but a bell
            raise AssertionError(f"unexpected RFB message {kind}")


def get(port, path):
    """(status, headers, body) of a GET of path on 127.0.0.1:port, the path sent as it is."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        connection.request("GET", path)
        response = connection.getresponse()
        return response.status, response.headers, response.read()
    finally:
        connection.close()


def upload(port, path, filename, content, origin):
    """(status, headers, body) of the files page's form posting one file, as a browser sends it."""
    boundary = "----probe7MA4YWxkTrZu0gW"
    body = (f'--{boundary}\r\nContent-Disposition: form-data; name="file"; filename="{filename}"\r\n'
            "Content-Type: text/csv\r\n\r\n").encode() + content + f"\r\n--{boundary}--\r\n".encode()
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        connection.request("POST", path, body=body, headers={
            "Content-Type": f"multipart/form-data; boundary={boundary}", "Origin": origin})
        response = connection.getresponse()
        return response.status, response.headers, response.read()
    finally:
        connection.close()


def page(url):
    with urllib.request.urlopen(url, timeout=10) as response:
        return response.status, response.read().decode("utf-8", "replace")


class WebSocket:
    """A websocket to the browser viewer's proxy, open while in a with block, asked for by a page
    of the given origin (None: a client that names none)."""

    def __init__(self, port, origin):
        self.connection = socket.create_connection(("127.0.0.1", port), timeout=10)
        key = base64.b64encode(os.urandom(16)).decode()
        origin_line = f"Origin: {origin}\r\n" if origin else ""
        self.connection.sendall(
            (f"GET /websockify HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
             f"Connection: Upgrade\r\n{origin_line}Sec-WebSocket-Key: {key}\r\n"
             "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Protocol: binary\r\n\r\n").encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            self.buffer += receive_exactly(self.connection, 1)
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        self.status_line = head.split(b"\r\n")[0].decode()
        self.opened = " 101 " in self.status_line

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.connection.close()

    def _take(self, count):
        if len(self.buffer) < count:
            self.buffer += receive_exactly(self.connection, count - len(self.buffer))
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def message(self):
        """The payload of the next frame the server sends (servers never mask theirs)."""
        length = self._take(2)[1] & 0x7F
        if length == 126:
            length = int.from_bytes(self._take(2), "big")
        elif length == 127:
            length = int.from_bytes(self._take(8), "big")
        return self._take(length)
