#!/usr/bin/python3
"""Measures a recording of OpenAL Soft's wave writer (16-bit or 32-bit float PCM, any channels).

  measure_sound.py FILE window START END   prints the RMS and the peak of the seconds START..END
  measure_sound.py FILE onset AFTER LEVEL  prints the first second from AFTER where a sample
                                           reaches LEVEL, or "none"
  measure_sound.py FILE whole              prints the length in seconds, the peak and the number
                                           of samples that are not finite numbers
  measure_sound.py FILE recorded           prints the seconds written so far, from the file's size
                                           alone (cheap enough to poll while the game records)
  measure_sound.py FILE layout             prints where the samples start and the bytes a second
                                           of them takes: with the file's size, what `recorded`
                                           says, for a caller that polls without starting Python
  measure_sound.py FILE loudness START END prints the integrated loudness (LUFS) and the true peak
                                           (dBTP) of the seconds START..END by the EBU R128 meter
                                           of ffmpeg's ebur128 filter
  measure_sound.py FILE above HZ START END prints how far (dB) the sound above HZ lies under the
                                           whole sound in the seconds START..END (sox's steep sinc
                                           highpass, half a second kept off each end for its ringing)

Levels are linear, 1.0 being full scale. The writer fills in its sizes only when the device
closes, so the samples are read to the end of the file whatever the header says."""
import math
import os
import re
import struct
import subprocess
import sys


def header(path):
    """The format (tag, channels, rate, bits) and where the samples start."""
    with open(path, 'rb') as f:
        data = f.read(4096)
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        sys.exit('%s: not a RIFF WAVE file' % path)
    at = 12
    fmt = None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack('<I', data[at + 4:at + 8])[0]
        if kind == b'fmt ':
            tag, channels, rate = struct.unpack('<HHI', data[at + 8:at + 16])
            if tag == 0xFFFE:
                tag = struct.unpack('<H', data[at + 32:at + 34])[0]
            fmt = (tag, channels, rate, struct.unpack('<H', data[at + 22:at + 24])[0])
        elif kind == b'data' and fmt:
            return fmt, at + 8
        at += 8 + size + (size & 1)
    sys.exit('%s: no samples' % path)


def read(path):
    fmt, first = header(path)
    with open(path, 'rb') as f:
        f.seek(first)
        body = f.read()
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


def loudness(path, start, end):
    """ffmpeg's summary: 'I: -23.1 LUFS' and, under 'True peak:', 'Peak: -5.2 dBFS'."""
    run = subprocess.run(['ffmpeg', '-hide_banner', '-nostats', '-ss', str(start), '-to', str(end), '-i', path,
                          '-af', 'ebur128=peak=true', '-f', 'null', '-'], capture_output=True, text=True)
    summary = run.stderr[run.stderr.rfind('Summary:'):]
    found = re.search(r'I:\s+(-?[\d.]+) LUFS', summary), re.search(r'Peak:\s+(-?[\d.]+|-inf) dBFS', summary)
    if run.returncode != 0 or not all(found):
        sys.exit('ffmpeg could not measure %s: %s' % (path, run.stderr[-400:]))
    return float(found[0].group(1)), float(found[1].group(1))


def rms_db(path, start, end, *effects):
    run = subprocess.run(['sox', path, '-n', 'remix', '-', 'trim', str(start), str(end - start), *effects,
                          'trim', '0.5', str(end - start - 1.0), 'stats'], capture_output=True, text=True)
    found = re.search(r'RMS lev dB\s+(-?[\d.]+|-inf)', run.stderr)
    if run.returncode != 0 or not found:
        sys.exit('sox could not measure %s: %s' % (path, run.stderr[-400:]))
    return float(found.group(1))


def span(samples, channels, rate, start, end):
    first = max(0, int(start * rate)) * channels
    last = min(len(samples), int(end * rate) * channels)
    return samples[first:last]


def main():
    path, what = sys.argv[1], sys.argv[2]
    if what == 'layout':
        fmt, first = header(path)
        print(first, fmt[1] * fmt[3] // 8 * fmt[2])
        return
    if what == 'recorded':
        fmt, first = header(path)
        size = os.path.getsize(path)
        print('%.3f' % (max(0, size - first) / (fmt[1] * fmt[3] // 8) / fmt[2]))
        return
    if what == 'above':
        hz, start, end = float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
        print('%.1f' % (rms_db(path, start, end, 'sinc', str(hz)) - rms_db(path, start, end)))
        return
    if what == 'loudness':
        print('%.1f %.1f' % loudness(path, float(sys.argv[3]), float(sys.argv[4])))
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
