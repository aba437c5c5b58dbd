"""A client of the Echo test service that writes and reads "kipc" frames byte by byte, as another program would.

raw_peer.py SOCKET SCENARIO: prints "ok" and exits 0 when the server behaved, otherwise says what differed.
"""

import contextlib
import socket
import struct
import sys
import time

SERVER_CALL = 0xF0000000
GOODBYE = b"DISCONNET_REQUEST110"
CALL, REPLY, ONEWAY = 1, 2, 4
STRING, STOP = 11, 0
PATIENCE = 60


def fail(message):
    print(message)
    sys.exit(1)


def connect(path):
    peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    peer.settimeout(PATIENCE)
    peer.connect(path)
    return peer


def frame(payload, flags=0, request=0, sequence=0, length=None):
    length = len(payload) + 20 if length is None else length
    return struct.pack("<4sIIII", b"kipc", length, flags, request, sequence) + payload


def message(name, kind, seqid, *strings):
    """A Thrift message in the binary protocol whose struct holds string fields numbered from 1."""
    body = b"".join(bytes([STRING]) + struct.pack(">hi", number, len(value)) + value
                    for number, value in enumerate(strings, 1))
    return struct.pack(">Ii", 0x80010000 | kind, len(name)) + name + struct.pack(">i", seqid) + body + bytes([STOP])


def reply(name, seqid, value):
    body = bytes([STRING]) + struct.pack(">hi", 0, len(value)) + value + bytes([STOP])
    return struct.pack(">Ii", 0x80010000 | REPLY, len(name)) + name + struct.pack(">i", seqid) + body


def receive(peer, size):
    data = b""
    while len(data) < size:
        chunk = peer.recv(size - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def read_frame(peer):
    header = receive(peer, 20)
    if header is None:
        return None
    magic, length, flags, request, sequence = struct.unpack("<4sIIII", header)
    if magic != b"kipc" or length < 20:
        fail(f"bad header {header.hex()}")
    return flags, request, sequence, receive(peer, length - 20)


def expect_reply(peer, request, sequence, value):
    got = read_frame(peer)
    if got is None:
        fail(f"closed before the reply to {request}")
    flags, got_request, got_sequence, payload = got
    if (flags, got_request, got_sequence) != (0, request, sequence) or not payload.endswith(value + bytes([STOP])):
        fail(f"reply {flags:#x} {got_request} {got_sequence} {payload[:60]!r}, expected {request} {sequence} {value!r}")


def echo(peer, request, data):
    return frame(message(b"echo", CALL, 0, data), request=request)


def is_closed(peer):
    try:
        while True:
            if not peer.recv(65536):
                return True
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False


def headers(path):
    peer = connect(path)
    peer.sendall(echo(peer, 7, b"seven"))
    expect_reply(peer, 7, 0, b"seven")
    # A one-way call carries the id of the last call, and gets no reply.
    peer.sendall(frame(message(b"note", ONEWAY, 0, b"noted"), request=7))
    peer.sendall(echo(peer, 8, b"eight"))
    expect_reply(peer, 8, 1, b"eight")

    for request, server_id in ((9, 2), (10, 3)):
        peer.sendall(frame(message(b"askClient", CALL, 0, b"why"), request=request))
        flags, got_id, sequence, payload = read_frame(peer)
        if (flags, got_id, sequence) != (SERVER_CALL, server_id, 0) or b"answer" not in payload:
            fail(f"server call {flags:#x} {got_id} {sequence} {payload!r}")
        seqid = struct.unpack(">i", payload[14:18])[0]
        peer.sendall(frame(reply(b"answer", seqid, b"from python"), flags=SERVER_CALL, request=server_id))
        expect_reply(peer, request, request - 7, b"from python")

    # A reply to a call that the server never made is dropped, and the connection stays.
    peer.sendall(frame(reply(b"answer", 0, b"late"), flags=SERVER_CALL, request=99))
    peer.sendall(echo(peer, 11, b"eleven"))
    expect_reply(peer, 11, 4, b"eleven")


def boundaries(path):
    peer = connect(path)
    for byte in echo(peer, 1, b"byte by byte"):
        peer.sendall(bytes([byte]))
    expect_reply(peer, 1, 0, b"byte by byte")

    merged = echo(peer, 2, b"two") + frame(message(b"note", ONEWAY, 0, b"n"), request=2) + echo(peer, 3, b"three")
    peer.sendall(merged + echo(peer, 4, b"four")[:25])
    expect_reply(peer, 2, 1, b"two")
    expect_reply(peer, 3, 2, b"three")
    peer.sendall(echo(peer, 4, b"four")[25:])
    expect_reply(peer, 4, 3, b"four")


BAD_STREAMS = {
    "magic": frame(b"", length=20).replace(b"kipc", b"kipX"),
    "length": frame(b"", length=19),
    "goodbye": frame(GOODBYE),
    "goodbye-as-call": frame(GOODBYE, request=5),
}


def bad(path, kind):
    healthy = connect(path)
    broken = connect(path)
    try:
        if kind == "large":
            broken.sendall(frame(b"", length=64 << 20))
            broken.sendall(bytes((32 << 20) + 1))
        else:
            broken.sendall(BAD_STREAMS[kind])
    except (BrokenPipeError, ConnectionResetError):
        pass
    if not is_closed(broken):
        fail("the connection stayed open")
    healthy.sendall(echo(healthy, 1, b"still here"))
    expect_reply(healthy, 1, 0, b"still here")


def crowd(path):
    served = []
    for number in range(129):
        peer = connect(path)
        peer.sendall(echo(peer, 1, b"%d" % number))
        expect_reply(peer, 1, 0, b"%d" % number)
        served.append(peer)
    if not is_closed(connect(path)):
        fail("the 130th client was served")

    served.pop().close()
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        with connect(path) as peer:
            # While the server still counts the client that left, it refuses this one, and closes with the call
            # unread: that is a reset rather than an end.
            with contextlib.suppress(ConnectionResetError, BrokenPipeError):
                peer.sendall(echo(peer, 1, b"room"))
                if read_frame(peer) is not None:
                    return
        time.sleep(0.01)
    fail("no room after a client left")


def main():
    path, scenario = sys.argv[1], sys.argv[2]
    if scenario == "headers":
        headers(path)
    elif scenario == "boundaries":
        boundaries(path)
    elif scenario == "crowd":
        crowd(path)
    else:
        bad(path, scenario)
    print("ok")


if __name__ == "__main__":
    main()
