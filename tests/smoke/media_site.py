#!/usr/bin/env python3
"""A local media site for the smoke tests.

  media_site.py serve <folder> <port file>
      Serves the folder's files on 127.0.0.1 (a free port, written to the port file
      once the site listens) as a web server does: 200 with the whole file, or 206
      with the part a "Range: bytes=N-" or "bytes=N-M" asks for (the movie engine
      seeks with ranges); 404 for anything else. A file named NAME.type beside a file
      holds its content type.
  media_site.py avi <output> <fps> <frames> <picture.jpg>...
      Packs the JPEG pictures into a Motion-JPEG AVI movie of that many frames (the
      pictures in turn), without sound. Each picture gives its own size.
"""

import http.server
import os
import struct
import sys


def chunk(ident, data):
    padded = data + (b"\0" if len(data) % 2 else b"")
    return ident + struct.pack("<I", len(data)) + padded


def riff_list(kind, data):
    return chunk(b"LIST", kind + data)


def jpeg_size(data):
    """Width and height from a baseline or progressive JPEG's frame header."""
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height
        i += 2 + length
    raise ValueError("no JPEG frame header")


def make_avi(pictures, fps, frames):
    width, height = jpeg_size(pictures[0])
    largest = max(len(p) for p in pictures)
    avih = struct.pack("<10I4I", 1000000 // fps, largest * fps, 0, 0x10, frames, 0, 1, largest,
                       width, height, 0, 0, 0, 0)
    strh = b"vidsMJPG" + struct.pack("<IHHIIIIIIII4H", 0, 0, 0, 0, 1, fps, 0, frames, largest,
                                     0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IIIHH4sI4I", 40, width, height, 1, 24, b"MJPG", width * height * 3,
                       0, 0, 0, 0)
    hdrl = riff_list(b"hdrl", chunk(b"avih", avih) +
                     riff_list(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi = bytearray(b"movi")
    index = bytearray()
    for n in range(frames):
        picture = pictures[n % len(pictures)]
        index += b"00dc" + struct.pack("<III", 0x10, len(movi), len(picture))
        movi += chunk(b"00dc", picture)
    return chunk(b"RIFF", b"AVI " + hdrl + chunk(b"LIST", bytes(movi)) +
                 chunk(b"idx1", bytes(index)))


class MediaHandler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, with_body):
        name = os.path.basename(self.path.split("?", 1)[0])
        path = os.path.join(self.folder, name)
        if not name or name.endswith(".type") or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        kind = "application/octet-stream"
        if os.path.isfile(path + ".type"):
            with open(path + ".type") as f:
                kind = f.read().strip()
        status, first, last = 200, 0, len(body) - 1
        wanted = self.headers.get("Range", "").strip()
        if wanted.startswith("bytes="):
            start, _, end = wanted[6:].partition("-")
            first = int(start or 0)
            last = min(int(end), len(body) - 1) if end else len(body) - 1
            if first > last:
                self.send_error(416)
                return
            status = 206
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Length", str(last - first + 1))
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (first, last, len(body)))
        self.end_headers()
        if with_body:
            try:
                self.wfile.write(body[first:last + 1])
            except (BrokenPipeError, ConnectionResetError):
                pass  # the engine stops reading when it seeks or closes

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (self.requestline, fmt % args))


def serve(folder, port_file):
    MediaHandler.folder = folder
    site = http.server.ThreadingHTTPServer(("127.0.0.1", 0), MediaHandler)
    site.daemon_threads = True
    temporary = port_file + ".part"
    with open(temporary, "w") as f:
        f.write(str(site.server_address[1]))
    os.replace(temporary, port_file)
    site.serve_forever()


def main(argv):
    if len(argv) == 4 and argv[1] == "serve":
        serve(argv[2], argv[3])
    elif len(argv) >= 6 and argv[1] == "avi":
        pictures = []
        for name in argv[5:]:
            with open(name, "rb") as f:
                pictures.append(f.read())
        with open(argv[2], "wb") as f:
            f.write(make_avi(pictures, int(argv[3]), int(argv[4])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
