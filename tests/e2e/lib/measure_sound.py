#!/usr/bin/python3
"""Measures a recording of OpenAL Soft's wave writer (16-bit or 32-bit float PCM, any channels).

  measure_sound.py FILE window START END   prints the RMS and the peak of the seconds START..END
  measure_sound.py FILE onset AFTER LEVEL  prints the first second from AFTER where a sample
                                           reaches LEVEL, or "none"
  measure_sound.py FILE whole              prints the length in seconds, the peak and the number
                                           of samples that are not finite numbers
  measure_sound.py FILE layout             prints where the samples start and the bytes a
                                           second of them takes, from the header alone: with
                                           the file's size, the seconds written so far

Levels are linear, 1.0 being full scale. The writer fills in its sizes only when the device
closes, so the samples are read to the end of the file whatever the header says."""
import math
import struct
import sys


def layout(data, path):
    """The format (tag, channels, rate, bits) and where the samples start."""
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        sys.exit('%s: not a RIFF WAVE file' % path)
    at, fmt = 12, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack('<I', data[at + 4:at + 8])[0]
        if kind == b'fmt ':
            tag, channels, rate = struct.unpack('<HHI', data[at + 8:at + 16])
            bits = struct.unpack('<H', data[at + 22:at + 24])[0]
            if tag == 0xFFFE:
                tag = struct.unpack('<H', data[at + 32:at + 34])[0]
            fmt = (tag, channels, rate, bits)
        elif kind == b'data':
            return fmt, at + 8
        at += 8 + size + (size & 1)
    sys.exit('%s: no samples' % path)


def read(path):
    with open(path, 'rb') as f:
        data = f.read()
    fmt, start = layout(data, path)
    body = data[start:]
    tag, channels, rate, bits = fmt
    if tag == 3 and bits == 32:
        count = len(body) // 4
        samples = struct.unpack('<%df' % count, body[:count * 4])
    elif tag == 1 and bits == 16:
        count = len(body) // 2
        samples = [v / 32768.0 for v in struct.unpack('<%dh' % count, body[:count * 2])]
    else:
        sys.exit('%s: format %d with %d bits' % (path, tag, bits))
    return samples, channels, rate


def span(samples, channels, rate, start, end):
    first = max(0, int(start * rate)) * channels
    last = min(len(samples), int(end * rate) * channels)
    return samples[first:last]


def main():
    path, what = sys.argv[1], sys.argv[2]
    if what == 'layout':
        with open(path, 'rb') as f:
            (tag, channels, rate, bits), start = layout(f.read(4096), path)
        print(start, channels * bits // 8 * rate)
        return
    samples, channels, rate = read(path)
    if what == 'window':
        part = span(samples, channels, rate, float(sys.argv[3]), float(sys.argv[4]))
        if not part:
            sys.exit('the window lies outside the recording')
        rms = math.sqrt(sum(v * v for v in part) / len(part))
        print('%.6f %.6f' % (rms, max(abs(v) for v in part)))
    elif what == 'onset':
        after, level = float(sys.argv[3]), float(sys.argv[4])
        first = max(0, int(after * rate)) * channels
        for i in range(first, len(samples)):
            if abs(samples[i]) >= level:
                print('%.4f' % (i // channels / rate))
                return
        print('none')
    elif what == 'whole':
        finite = [v for v in samples if math.isfinite(v)]
        print('%.3f %.6f %d' % (len(samples) / channels / rate, max(map(abs, finite), default=0.0),
                                len(samples) - len(finite)))
    else:
        sys.exit('unknown measure ' + what)


if __name__ == '__main__':
    main()
