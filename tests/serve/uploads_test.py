"""Runs the files page of a served run (scripts/serve-downloads) on a folder of its own and
uploads to it as a browser would, and as a page of another site or a guesser would: a file lands
in the folder under a plain name of its own, and nothing else is ever written or logged.
Usage: uploads_test.py SERVE_DOWNLOADS"""

import http.client
import os
import socket
import stat
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

MB = 1024 * 1024
SECRET = "q8ZgR2v0LwYtB5nK3dHs7M"
VARIANT = "1,5;-2;3\r\n4;5,25;6\r\n".encode()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def form(filename, content, boundary="----form7MA4YWxkTrZu0gW"):
    head = (f'--{boundary}\r\nContent-Disposition: form-data; name="file"; filename="{filename}"\r\n'
            "Content-Type: application/octet-stream\r\n\r\n").encode()
    return head + content + f"\r\n--{boundary}--\r\n".encode(), f"multipart/form-data; boundary={boundary}"


class Server:
    def __init__(self, folder):
        self.folder = folder
        self.port = free_port()
        self.origin = f"http://127.0.0.1:{self.port}"
        secret_file = os.path.join(os.path.dirname(folder), "secret")
        with open(secret_file, "w", encoding="ascii") as file:
            file.write(SECRET + "\n")
        script = sys.argv[1]
        self.process = subprocess.Popen([script, folder, str(self.port), secret_file],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                break
            except OSError:
                assert time.monotonic() < deadline and self.process.poll() is None, "the server did not start"
                time.sleep(0.05)

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    def upload(self, filename, content, origin="own", path=f"/{SECRET}/"):
        body, content_type = form(filename, content)
        headers = {"Content-Type": content_type}
        if origin is not None:
            headers["Origin"] = self.origin if origin == "own" else origin
        return self.request("POST", path, body, headers)

    def stop(self):
        self.process.terminate()
        out, err = self.process.communicate(timeout=10)
        return out + err


def check(name, test, *arguments):
    try:
        test(*arguments)
    except Exception:
        print(f"FAIL {name}\n{traceback.format_exc()}", flush=True)
        return False
    print(f"PASS {name}", flush=True)
    return True


def files_in(folder):
    return sorted(os.listdir(folder))


def uploads_land_in_the_folder(server):
    status, headers, _ = server.upload("Вариант 3.csv", VARIANT)
    assert status == 303, status
    location = headers["Location"]
    assert location.startswith(f"/{SECRET}/?"), location
    path = os.path.join(server.folder, "Вариант 3.csv")
    with open(path, "rb") as file:
        assert file.read() == VARIANT
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o600, oct(os.stat(path).st_mode)
    status, headers, page = server.request("GET", location)
    page = page.decode()
    # Under "no-referrer" a browser posts the page's own form with the origin "null", which is
    # refused as a stranger's.
    assert headers["Referrer-Policy"] == "same-origin", headers
    assert status == 200 and "<title>Файлы</title>" in page, page
    assert "Файл «Вариант 3.csv» загружен." in page and 'name="file"' in page, page
    assert f'href="{urllib.parse.quote("Вариант 3.csv")}"' in page, page
    status, _, body = server.request("GET", f"/{SECRET}/{urllib.parse.quote('Вариант 3.csv')}")
    assert (status, body) == (200, VARIANT), status
    # The same name again gets a number, as the program's own files do.
    assert server.upload("Вариант 3.csv", b"7;8\n")[0] == 303
    with open(os.path.join(server.folder, "Вариант 3 (2).csv"), "rb") as file:
        assert file.read() == b"7;8\n"


def names_stay_plain_and_inside(server):
    before = set(files_in(server.folder))
    for given, kept in (("../../escape.csv", "escape.csv"), ("..\\..\\windows.csv", "windows.csv"),
                        (".bashrc", "bashrc"), ("/etc/passwd", "passwd"), ("..", "файл"),
                        ("a\x01b.txt", "ab.txt")):
        assert server.upload(given, b"1 2\n")[0] == 303, given
        assert kept in files_in(server.folder), (given, files_in(server.folder))
    outside = os.listdir(os.path.dirname(server.folder))
    assert sorted(outside) == ["files"], outside
    assert len(files_in(server.folder)) == len(before) + 6, files_in(server.folder)


def refusals_write_nothing(server):
    before = files_in(server.folder)
    wrong = SECRET[:-1] + ("A" if SECRET[-1] != "A" else "B")
    for path in ("/", f"/{wrong}/", f"/{SECRET}", f"/{SECRET}/x.csv", f"/{SECRET}A/"):
        status, _, body = server.upload("wrong.csv", VARIANT, path=path)
        assert (status, body) == (404, b"Not found\n"), (path, status, body)
    # Another site's page in the same browser, another port of this machine's, and a client
    # that names no origin at all.
    for origin in ("http://example.com", f"http://localhost:{server.port}", f"http://127.0.0.1:{server.port + 1}",
                   "null", None):
        status, _, _ = server.upload("foreign.csv", VARIANT, origin=origin)
        assert status == 403, (origin, status)
    status, _, page = server.upload("large.csv", b"1" * (11 * MB))
    assert status == 413 and "больше 10 МБ" in page.decode(), status
    # Just over the limit, with the form's own bytes within its allowance.
    assert server.upload("over.csv", b"2" * (10 * MB + 1))[0] == 413
    assert files_in(server.folder) == before, files_in(server.folder)


def folder_is_the_owners(server):
    mode = os.stat(server.folder).st_mode
    assert stat.S_IMODE(mode) == 0o700, oct(mode)


def nothing_logged(output):
    assert output == b"", output[:500]


def main():
    with tempfile.TemporaryDirectory() as top:
        folder = os.path.join(top, "files")
        os.mkdir(folder, 0o755)
        server = Server(folder)
        results = []
        try:
            for test in (folder_is_the_owners, uploads_land_in_the_folder, names_stay_plain_and_inside,
                         refusals_write_nothing):
                results.append(check(test.__name__, test, server))
        finally:
            logged = server.stop()
        results.append(check("nothing logged", nothing_logged, logged))
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
