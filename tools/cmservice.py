#!/usr/bin/env python3
"""A small local cross-promotion service, for trying the promotion view by hand.

It registers installs, answers the access request with a badge pool and a
campaign of promotion pictures (drawn here, served by this same server), and
prints every report the game sends (clicks, exposures, adverts, referrer).

    python3 tools/cmservice.py --port 8765 --pictures 3 &
    ./build/desktop/cryptal --services http://127.0.0.1:8765

The view shows over the title once the access answer has arrived, so on a
first start it appears at the second title (after a run); on later starts the
install is known and it can appear at once. Standard library only.
"""

import argparse
import json
import struct
import sys
import uuid
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

GAME_ID = "18"
PROMOTED_GAME_ID = 31
STORE_URL = "https://play.example/store/apps/details?id=promoted.game"

# Picture colours: top and bottom of each page's gradient.
PALETTE = [((40, 90, 200), (10, 20, 60)), ((200, 80, 40), (60, 15, 10)),
           ((40, 160, 90), (10, 50, 25)), ((150, 60, 190), (40, 15, 60)),
           ((200, 170, 40), (70, 55, 10))]

# 5 x 7 dot shapes of the digits, for the page number painted on each picture.
DIGITS = {
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
}


def png(width, height, pixel):
    """PNG bytes of an RGB picture; pixel(x, y) gives (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def promotion_picture(page):
    """A 1000 x 1500 page: a gradient with a frame and its number in large dots."""
    width, height = 1000, 1500
    (top, bottom) = PALETTE[(page - 1) % len(PALETTE)]
    shape = DIGITS[str(page)] if str(page) in DIGITS else DIGITS["1"]
    cell = 60
    left = (width - 5 * cell) // 2
    upper = (height - 7 * cell) // 2

    def pixel(x, y):
        if x < 16 or y < 16 or x >= width - 16 or y >= height - 16:
            return (240, 240, 240)
        column, row = (x - left) // cell, (y - upper) // cell
        if 0 <= column < 5 and 0 <= row < 7 and x >= left and y >= upper:
            if shape[row][column] == "#":
                return (250, 250, 250)
        t = y / (height - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))

    return png(width, height, pixel)


def badge_picture():
    return png(96, 96, lambda x, y: (230, 180, 40) if (x - 48) ** 2 + (y - 48) ** 2 < 44 ** 2
               else (30, 30, 30))


class Service(BaseHTTPRequestHandler):
    pictures = 3
    interval = 111
    cache = {}

    def log_message(self, fmt, *args):
        sys.stdout.write("cmservice: " + (fmt % args) + "\n")
        sys.stdout.flush()

    def base(self):
        return "http://" + self.headers.get("Host", "127.0.0.1")

    def send(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_json(self, value):
        self.send(200, json.dumps(value).encode(), "application/json")

    def picture(self, name):
        if name not in Service.cache:
            if name == "badge.png":
                Service.cache[name] = badge_picture()
            else:
                Service.cache[name] = promotion_picture(int(name[len("promo"):-len(".png")]))
        return Service.cache[name]

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        parts = [p for p in path.split("/") if p]
        if parts[:1] == ["pictures"] and len(parts) == 2:
            name = parts[1]
            valid = name == "badge.png" or (name.startswith("promo") and name.endswith(".png") and
                                            name[5:-4].isdigit() and
                                            1 <= int(name[5:-4]) <= Service.pictures)
            if valid:
                self.send(200, self.picture(name), "image/png")
            else:
                self.send(404, b"no such picture", "text/plain")
            return
        if parts[:3] != ["v3", "l", GAME_ID]:
            self.send(404, b"not here", "text/plain")
            return
        rest = parts[3:]
        if rest[:2] == ["i", "android"]:
            self.send_json({"uuid": str(uuid.uuid4())})
        elif len(rest) == 2 and rest[1] == "a":
            self.send_json(self.access())
        else:
            print("cmservice: report " + self.path, flush=True)
            self.send_json({})

    def access(self):
        pictures = [self.base() + "/pictures/promo%d.png" % n
                    for n in range(1, Service.pictures + 1)]
        return {
            "badgePool": [{"gameId": 7, "iconUrl": self.base() + "/pictures/badge.png",
                           "storeUrl": STORE_URL}],
            "cp": {"gameId": PROMOTED_GAME_ID, "type": "video", "storeUrl": STORE_URL,
                   "resourceUrls": pictures, "rid": 1},
            "interstitialInterval": Service.interval,
            "extraData": {"source": "cmservice"},
        }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--pictures", type=int, default=3, choices=range(1, 6))
    parser.add_argument("--interval", type=int, default=111,
                        help="seconds between interstitials (-1: never)")
    options = parser.parse_args()
    Service.pictures = options.pictures
    Service.interval = options.interval
    server = ThreadingHTTPServer(("127.0.0.1", options.port), Service)
    server.request_queue_size = 32
    print("cmservice: listening on http://127.0.0.1:%d" % options.port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
