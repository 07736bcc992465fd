#!/usr/bin/env python3
"""Checks what Ardour rendered and saved with The Quorvel (standard library only).

Usage: analyse.py WORK_FOLDER, the folder that tests/ardour/run.sh filled.
"""

import base64
import math
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

RATE = 48000
TONES = (220.0, 330.0)  # the test signal's frequency on the first and second channel

IDENTIFIERS = (
    "pluginEnabled", "inputGain", "outputGain", "inputGainUi", "outputGainUi", "mix",
    "biasEnabled", "bias",
    "distortionEnabled", "distortionType", "distortionInGain", "distortionLowpass", "distortionHighpass",
    "distortionCompGain", "distortionMix", "distortionOversampler",
    "multiBandEnabled", "multiBandFreq", "multiBandLowVolume", "multiBandHighVolume",
    "ladderEnabled", "ladderMode", "ladderCutoff", "ladderResonance", "ladderDrive",
)

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def read_float_wav(path):
    """Channels of a 32-bit float WAV file, as Ardour writes its sources and exports."""
    data = Path(path).read_bytes()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is no WAV file")
    offset, fmt, samples = 12, None, None
    while offset + 8 <= len(data):
        chunk_id, size = struct.unpack_from("<4sI", data, offset)
        body = data[offset + 8: offset + 8 + size]
        if chunk_id == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif chunk_id == b"data":
            samples = body
        offset += 8 + size + (size & 1)
    if fmt is None or samples is None or fmt[0] != 3 or fmt[5] != 32 or fmt[2] != RATE:
        raise ValueError(f"{path}: unexpected format {fmt}")
    interleaved = struct.unpack(f"<{len(samples) // 4}f", samples)
    return [interleaved[c::fmt[1]] for c in range(fmt[1])]


def segment(samples, start_seconds, end_seconds):
    return samples[int(start_seconds * RATE): int(end_seconds * RATE)]


def rms(samples):
    return math.sqrt(sum(x * x for x in samples) / len(samples)) if samples else 0.0


def difference(a, b):
    return [x - y for x, y in zip(a, b)]


def amplitude_at(samples, frequency):
    """Amplitude of one frequency component over a whole number of its periods."""
    w = 2.0 * math.pi * frequency / RATE
    re_sum = sum(x * math.cos(w * n) for n, x in enumerate(samples))
    im_sum = sum(x * math.sin(w * n) for n, x in enumerate(samples))
    return 2.0 * math.hypot(re_sum, im_sum) / len(samples)


def harmonic_distortion(samples, fundamental, start=0.5, end=0.7):
    """Ratio of the harmonics 2 to 8 to the fundamental over a stretch of whole periods of both tones."""
    part = segment(samples, start, end)
    harmonics = math.sqrt(sum(amplitude_at(part, k * fundamental) ** 2 for k in range(2, 9)))
    return harmonics / max(amplitude_at(part, fundamental), 1e-12)


def read_manifest(path):
    renders, parameters, facts = {}, {}, []
    for line in Path(path).read_text().splitlines():
        fields = line.split("\t")
        if fields[0] == "render":
            renders[(fields[1], fields[2])] = [read_float_wav(f)[0] for f in fields[3:]]
        elif fields[0] == "export":
            files = list(Path(fields[2]).glob("*.wav"))
            renders[("export", fields[1])] = read_float_wav(files[0]) if len(files) == 1 else []
        elif fields[0] == "parameter":
            parameters[(fields[1], fields[2], int(fields[3]))] = (fields[4], float(fields[5]))
        else:
            facts.append(fields)
    return renders, parameters, facts


def host_identifier(identifier):
    """The VST3 parameter id JUCE derives from a parameter identifier: String::hashCode without the top bit."""
    value = 0
    for character in identifier:
        value = (31 * value + ord(character)) & 0xFFFFFFFF
    return value & 0x7FFFFFFF


def check_scan(work):
    caches = list((work / "home/cache/ardour7/vst").glob("*.v3i"))
    check(len(caches) == 1, "the VST3 scanner wrote one cache file")
    info = ET.parse(caches[0]).getroot().find("VST3Info")
    check(info is not None and info.get("name") == "The Quorvel" and info.get("vendor") == "Corvantis Audio"
          and info.get("category") == "Fx|Distortion" and info.get("version") == "1.1.0",
          f"the scanner sees name, maker, category and version: {info.attrib if info is not None else None}")
    check(info.get("uid") == "ABCDEF019182FAEB5A6F6C6D5A6F7675", f"the processor class id is {info.get('uid')}")


def saved_states(session_file):
    """Per track, the component state The Quorvel handed to Ardour: the parameter values of its XML block."""
    root = ET.parse(session_file).getroot()
    states = {}
    for route in root.iter("Route"):
        for processor in route.iter("Processor"):
            if processor.get("type") != "vst3":
                continue
            vst3 = processor.find("vst3")
            ports = {int(p.get("id")) for p in vst3.findall("Port")}
            check({host_identifier(i) for i in IDENTIFIERS} <= ports,
                  f"{route.get('name')}: Ardour stores every parameter under JUCE's host identifier "
                  f"(mix as {host_identifier('mix')})")
            chunk = base64.b64decode(vst3.findtext("chunk"))
            start = chunk.find(b"VC2!")
            check(start >= 0, f"{route.get('name')}: the stored component state holds JUCE's binary XML block")
            length = struct.unpack_from("<I", chunk, start + 4)[0]
            text = chunk[start + 8: start + 8 + length]
            check(chunk[start + 8 + length] == 0 and b"\n" not in text,
                  f"{route.get('name')}: the XML text is one line ended by a zero byte")
            state = ET.fromstring(text)
            values = {p.get("id"): float(p.get("value")) for p in state.findall("PARAM")}
            check(state.tag == "state" and sorted(values) == sorted(IDENTIFIERS),
                  f"{route.get('name')}: the saved state is <state> with the 25 parameters ({len(values)} found)")
            states[route.get("name")] = values
    return states


def check_session_files(work):
    saved = saved_states(work / "session/quorvel.ardour")
    check(sorted(saved) == ["Mono", "Stereo"], f"the session holds the plug-in on {sorted(saved)}")
    for track, values in saved.items():
        check(values.get("inputGain") == 10.0 and values.get("outputGainUi") == -2.0 and values.get("biasEnabled") == 0.0
              and values.get("distortionOversampler") == 3.0 and values.get("ladderMode") == 0.0,
              f"{track}: the saved state holds plain values (dB, switch, choice index)")
    again = saved_states(work / "session/reopened.ardour")
    for track, values in saved.items():
        changed = sorted(i for i in IDENTIFIERS if again.get(track, {}).get(i) != values[i])
        check(not changed, f"{track}: after reopening, the plug-in saves the state it was given (differing: {changed})")


def check_renders(renders):
    for track, channels in (("Mono", 1), ("Stereo", 2)):
        kinds = ("signal", "dry", "defaults", "disabled", "deactivated", "automated", "automated-again", "reopened")
        for kind in kinds:
            rendered = renders[(track, kind)]
            check(len(rendered) == channels and all(len(c) == 2 * RATE for c in rendered),
                  f"{track} {kind}: {channels} channel(s) of 2 s")
            check(all(math.isfinite(x) for c in rendered for x in c), f"{track} {kind}: every sample is finite")

        for c in range(channels):
            tone = TONES[c]
            name = f"{track} channel {c + 1}"
            signal = renders[(track, "signal")][c]
            dry = renders[(track, "dry")][c]
            defaults = renders[(track, "defaults")][c]
            disabled = renders[(track, "disabled")][c]
            automated = renders[(track, "automated")][c]
            again = renders[(track, "automated-again")][c]
            reopened = renders[(track, "reopened")][c]

            check(abs(amplitude_at(segment(signal, 0.5, 0.7), tone) - (0.25, 0.2)[c]) < 1e-3,
                  f"{name}: the test signal is its {tone:g} Hz tone")
            dry_distortion = harmonic_distortion(dry, tone)
            check(dry_distortion < 1e-4, f"{name}: the track without the plug-in is clean (distortion {dry_distortion:.2e})")

            distortion = harmonic_distortion(defaults, tone)
            check(distortion > 0.05, f"{name}: the defaults distort (harmonics {distortion:.3f} of the fundamental)")
            level = rms(segment(defaults, 0.1, 2.0))
            check(0.01 < level < 1.0, f"{name}: the defaults keep a usable level (RMS {level:.3f})")

            bypass_error = max(abs(x) for x in difference(disabled, dry))
            check(bypass_error == 0.0, f"{name}: with pluginEnabled off the output is the input (largest difference {bypass_error:g})")

            deactivated = renders[(track, "deactivated")][c]
            bypass_error = max(abs(x) for x in difference(deactivated, dry))
            check(bypass_error == 0.0, f"{name}: with the insert switched off in Ardour the output is the input "
                  f"(largest difference {bypass_error:g})")

            early = harmonic_distortion(automated, tone)
            check(early > 0.05, f"{name}: fully wet at the start of the automated mix (harmonics {early:.3f})")
            late = rms(difference(segment(automated, 1.4, 2.0), segment(dry, 1.4, 2.0))) / rms(segment(dry, 1.4, 2.0))
            check(late < 1e-3, f"{name}: fully dry after the automated mix fell to 0 (relative difference {late:.2e})")

            repeat = max(abs(x) for x in difference(again, automated))
            check(repeat == 0.0, f"{name}: rendering the automated track twice gives the same samples ({repeat:g})")
            reopen = max(abs(x) for x in difference(reopened, automated))
            check(reopen == 0.0, f"{name}: the reopened session renders the same samples ({reopen:g})")


def check_exports(renders):
    """The master bus: left holds the mono track and the stereo track's left channel, both 220 Hz."""
    first, reopened = renders[("export", "automated")], renders[("export", "reopened")]
    for name, export in (("first", first), ("reopened", reopened)):
        check(len(export) == 2 and all(len(c) == 2 * RATE for c in export), f"{name} export: 2 channels of 2 s")
        check(all(math.isfinite(x) for c in export for x in c), f"{name} export: every sample is finite")
    left = first[0]
    early, late = harmonic_distortion(left, TONES[0]), harmonic_distortion(segment(left, 1.4, 2.0), TONES[0], 0.0, 0.5)
    check(early > 0.05 and late < 1e-3,
          f"the export follows the automated mix: distorted while wet ({early:.3f}), clean when dry ({late:.2e})")
    for c in range(2):
        error = max(abs(x) for x in difference(reopened[c], first[c]))
        check(error == 0.0, f"export channel {c + 1}: the reopened session exports the same samples ({error:g})")


def check_parameters(parameters):
    for track in ("Mono", "Stereo"):
        for index in range(len(IDENTIFIERS)):
            label, saved = parameters[(track, "saved", index)]
            _, reopened = parameters[(track, "reopened", index)]
            check(abs(saved - reopened) < 1e-6,
                  f"{track}: {IDENTIFIERS[index]} ('{label}') comes back as {reopened:g} (saved {saved:g})")


def main():
    work = Path(sys.argv[1])
    first_renders, first_parameters, facts = read_manifest(work / "first-session.txt")
    reopened_renders, reopened_parameters, _ = read_manifest(work / "reopened-session.txt")

    for fact in facts:
        if fact[0] == "insert":
            print(f"     {fact[1]} track: Ardour runs {fact[2]} instance(s), {fact[3]} channel(s) in, {fact[4]} out, "
                  f"reported latency {fact[5]} samples")
        else:
            print("     " + " ".join(fact))
    check_scan(work)
    check_session_files(work)
    check_parameters({**first_parameters, **reopened_parameters})
    check_renders({**first_renders, **reopened_renders})
    check_exports({**first_renders, **reopened_renders})

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
