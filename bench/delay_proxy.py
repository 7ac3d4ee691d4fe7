#!/usr/bin/env python3
"""A proxy on loopback that holds each reply before it goes back, for the
end-to-end gate (bench/e2e_gate.py starts it):

    bench/delay_proxy.py PORT UPSTREAM RULES LOG

RULES is a JSON list; its {"action": "delay", "ms": N} holds every reply N ms
after the upstream answered. Each request is logged to LOG with its time,
method, path, status and size.
"""
import http.client
import http.server
import json
import sys
import threading
import time
import urllib.parse

SKIPPED = ("host", "connection", "keep-alive", "accept-encoding")
NOT_COPIED = ("transfer-encoding", "connection", "content-length", "keep-alive")


def main():
    port, upstream, rules, log_path = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    hold = sum(r.get("ms", 0) for r in json.load(open(rules)) if r.get("action") == "delay") / 1000.0
    target = urllib.parse.urlparse(upstream)
    log = open(log_path, "a")
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def relay(self):
            size = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(size) if size else None
            headers = {k: v for k, v in self.headers.items() if k.lower() not in SKIPPED}
            connection = http.client.HTTPConnection(target.hostname, target.port, timeout=60)
            connection.request(self.command, self.path, body=body, headers=headers)
            reply = connection.getresponse()
            data = reply.read()
            connection.close()
            time.sleep(hold)
            with lock:
                log.write(f"{time.time():.3f} {self.command} {self.path} {reply.status} {len(data)}\n")
                log.flush()
            self.send_response(reply.status)
            for key, value in reply.getheaders():
                if key.lower() not in NOT_COPIED:
                    self.send_header(key, value)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = relay

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    server.serve_forever()


if __name__ == "__main__":
    main()
