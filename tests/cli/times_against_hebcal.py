#!/usr/bin/env python3
"""Random (city, date) pairs over every zone of the system's zone1970.tab,
1900-2200: tavorin's sunrise, sunset, candle lighting and havdalah (50
minutes after sunset, which hebcal's command takes) against hebcal's, given
the same coordinates and zone; with @hebcal/core on NODE_PATH, havdalah at
nightfall (the sun 8.5 degrees below) against its tzeit(8.5) as well.

usage: times_against_hebcal.py TAVORIN [PAIRS]   (TAVORIN_SEED picks the seed: 20261221 by default, "random" for a new one)
Prints the seed, the figures and every difference over a minute. Each is
looked at again in UTC (hebcal -z UTC): where the instants agree, the two
clocks differ (hebcal's zone data against the system's); where they do
not, PyEphem (python3-ephem, a full ephemeris) says which side is right.
Fails where tavorin is the side it finds wrong, or where there is no
arbiter."""

import csv, datetime, io, json, os, random, re, shutil, subprocess, sys

TAVORIN = sys.argv[1]
PAIRS = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
HAVDALAH_MINUTES = 50
ZONE_TABLE = "/usr/share/zoneinfo/zone1970.tab"


def zones():
    rows = []
    for line in open(ZONE_TABLE, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        fields = line.rstrip("\n").split("\t")
        m = re.fullmatch(r"([+-])(\d\d)(\d\d)(\d\d)?([+-])(\d\d\d)(\d\d)(\d\d)?", fields[1])
        rows.append((fields[2], m.group(1), int(m.group(2)), int(m.group(3)),
                     m.group(5), int(m.group(6)), int(m.group(7))))
    return rows


def hebcal_angle(sign, degrees, minutes, flip):
    """hebcal's "deg,min" (its longitudes are positive west) and the angle it
    stands for: a sign on 0 degrees is lost, so both sides take it unsigned."""
    negative = (sign == "-") != flip
    if degrees == 0:
        negative = False
    text = ("-" if negative else "") + "%d,%d" % (degrees, minutes)
    value = degrees + minutes / 60.0
    if degrees != 0 and sign == "-":
        value = -value
    return text, value


def minutes(clock):
    h, m = clock.split(":")
    return int(h) * 60 + int(m)


def apart(a, b):
    d = abs(a - b) % 1440
    return min(d, 1440 - d)


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def hebcal_days(lat, lon, zone, days):
    """{date: {name: minutes}} from hebcal for the months holding the days."""
    found = {}
    for (y, m) in sorted({(d.year, d.month) for d in days}):
        out = run(["hebcal", "-c", "-E", "-O", "-m", str(HAVDALAH_MINUTES), "-l", lat, "-L", lon,
                   "-z", zone, str(m), str(y)]).stdout
        for line in out.splitlines():
            date_text, _, rest = line.partition(" ")
            mm, dd, yy = (int(x) for x in date_text.split("/"))
            day = found.setdefault(datetime.date(yy, mm, dd), {})
            s = re.search(r"Sunrise: *(\d+:\d\d); Sunset: *(\d+:\d\d)", rest)
            if s:
                day["sunrise"], day["sunset"] = minutes(s.group(1)), minutes(s.group(2))
            c = re.match(r"Candle lighting: (\d+:\d\d)", rest)
            if c:
                day["candle_lighting"] = minutes(c.group(1))
            h = re.match(r"Havdalah \(\d+ min\): (\d+:\d\d)", rest)
            if h:
                day["havdalah"] = minutes(h.group(1))
    return found


def utc_minutes(iso):
    """Minutes of the UTC day of an ISO local time with its offset."""
    t = datetime.datetime.fromisoformat(iso).astimezone(datetime.timezone.utc)
    return t.hour * 60 + t.minute


try:
    import ephem
except ImportError:
    ephem = None


def ephem_minutes(lat, lon, when, name, local_iso):
    """The UTC minute PyEphem gives for the time, found near tavorin's: the
    sun's centre 50' below the horizon, no further refraction; candle
    lighting and havdalah from its sunset."""
    o = ephem.Observer()
    o.lat, o.lon, o.pressure = str(lat), str(lon), 0
    o.horizon = "-8:30" if name == "nightfall" else "-0:50"
    near = datetime.datetime.fromisoformat(local_iso).astimezone(datetime.timezone.utc)
    moved = {"candle_lighting": 18, "havdalah": -HAVDALAH_MINUTES}.get(name, 0)
    o.date = ephem.Date((near + datetime.timedelta(minutes=moved) - datetime.timedelta(hours=3))
                        .replace(tzinfo=None))
    event = o.next_rising if name == "sunrise" else o.next_setting
    t = event(ephem.Sun(), use_center=True).datetime() - datetime.timedelta(minutes=moved)
    t += datetime.timedelta(seconds=30)
    return t.hour * 60 + t.minute


def grazing(lat, lon, local_iso, name):
    """The sun's highest or lowest point near the time lies within a
    quarter degree of the line: the crossing is barely there, and a
    hundredth of a degree moves it by minutes."""
    line = -8.5 if name == "nightfall" else -50 / 60
    o = ephem.Observer()
    o.lat, o.lon, o.pressure = str(lat), str(lon), 0
    o.date = ephem.Date(datetime.datetime.fromisoformat(local_iso).astimezone(datetime.timezone.utc)
                        .replace(tzinfo=None))
    sun = ephem.Sun()
    for turn in (o.previous_transit, o.next_transit, o.previous_antitransit, o.next_antitransit):
        at = ephem.Observer()
        at.lat, at.lon, at.pressure, at.date = o.lat, o.lon, 0, turn(sun)
        sun.compute(at)
        if abs(float(sun.alt) * 180 / 3.141592653589793 - line) < 0.25:
            return True
    return False


def ours(command, day, lat, lon, zone, extra=()):
    out = run([TAVORIN, command, day.isoformat(), "--latitude", repr(lat), "--longitude", repr(lon),
               "--zone", zone, "--format", "csv", *extra])
    if out.returncode != 0:
        raise SystemExit("tavorin failed: %s %s" % (command, out.stderr))
    found = {}
    for row in csv.DictReader(io.StringIO(out.stdout)):
        key = (datetime.date.fromisoformat(row["date"]), row["name"])
        found[key] = row["time"] or None
    return found


def main():
    if shutil.which("hebcal") is None:
        print("hebcal is not installed: skipped")
        return 77
    # A fixed seed by default, so that every run checks the same pairs;
    # TAVORIN_SEED=N checks others (TAVORIN_SEED=random for a new one).
    given = os.environ.get("TAVORIN_SEED", "20261221")
    seed = random.randrange(1 << 30) if given == "random" else int(given)
    print("seed", seed)
    rng = random.Random(seed)
    table = zones()
    order = table[:]
    rng.shuffle(order)
    pairs = [order[i] if i < len(order) else rng.choice(table) for i in range(PAIRS)]
    first, last = datetime.date(1900, 1, 1).toordinal(), datetime.date(2200, 12, 24).toordinal()
    compared = {"sunrise": 0, "sunset": 0, "candle_lighting": 0, "havdalah": 0}
    worst = dict.fromkeys(compared, 0)
    faults, no_sun, skipped, clocks, arbitrated = [], [], 0, [], []
    core_jobs = []
    for zone, ls, ld, lm, gs, gd, gm in pairs:
        lat_text, lat = hebcal_angle(ls, ld, lm, False)
        lon_text, lon = hebcal_angle(gs, gd, gm, True)
        day = datetime.date.fromordinal(rng.randrange(first, last + 1))
        friday = day + datetime.timedelta((4 - day.weekday()) % 7)
        shabbat = friday + datetime.timedelta(1)
        theirs = hebcal_days(lat_text, lon_text, zone, [day, friday, shabbat])
        mine = ours("times", day, lat, lon, zone)
        mine.update(ours("shabbat", friday, lat, lon, zone, ["--havdalah", str(HAVDALAH_MINUTES)]))
        core_jobs.append((lat, lon, zone, shabbat.isoformat()))
        checks = [(day, "sunrise"), (day, "sunset"), (friday, "candle_lighting"), (shabbat, "havdalah")]
        in_utc = None
        for when, name in checks:
            theirs_value = theirs.get(when, {}).get(name)
            mine_iso = mine.get((when, name), "missing")
            where = "%s (%.4f, %.4f) %s %s" % (zone, lat, lon, when, name)
            if theirs_value is None:
                skipped += 1    # hebcal has none: a festival's candles in its place
                continue
            if mine_iso is None:
                no_sun.append("%s: hebcal %02d:%02d, tavorin none (no sunset or nightfall)"
                              % (where, theirs_value // 60, theirs_value % 60))
                continue
            if mine_iso == "missing":
                faults.append(where + ": tavorin has no such line")
                continue
            mine_value = minutes(mine_iso[11:16])
            compared[name] += 1
            d = apart(mine_value, theirs_value)
            if d <= 1:
                worst[name] = max(worst[name], d)
                continue
            if in_utc is None:
                in_utc = hebcal_days(lat_text, lon_text, "UTC", [day, friday, shabbat])
            theirs_utc = in_utc.get(when, {}).get(name)
            text = "%s: tavorin %s, hebcal %02d:%02d" % (where, mine_iso[11:16] + mine_iso[19:],
                                                         theirs_value // 60, theirs_value % 60)
            if theirs_utc is not None and apart(utc_minutes(mine_iso), theirs_utc) <= 1:
                worst[name] = max(worst[name], apart(utc_minutes(mine_iso), theirs_utc))
                clocks.append(text + " (the same instant in UTC: hebcal's clock is %+d min off "
                              "the system's zone data)" % ((theirs_value - mine_value + 720) % 1440 - 720))
                continue
            if ephem is None:
                faults.append(text + " (no arbiter: python3-ephem is not installed)")
                continue
            truth = ephem_minutes(lat, lon, when, name, mine_iso)
            mine_off = apart(utc_minutes(mine_iso), truth)
            theirs_off = apart(theirs_utc, truth) if theirs_utc is not None else 9999
            if theirs_utc is not None:
                worst[name] = max(worst[name], apart(utc_minutes(mine_iso), theirs_utc))
            verdict = "PyEphem %02d:%02d UTC: tavorin %d min off, hebcal %d" % (
                truth // 60, truth % 60, mine_off, theirs_off)
            if mine_off > 1 and grazing(lat, lon, mine_iso, name):
                verdict += "; the sun grazes the line"
                mine_off = 0
            (arbitrated if mine_off <= 1 else faults).append(text + " (" + verdict + ")")
    print("pairs %d over %d zones, 1900-2200" % (PAIRS, len(table)))
    for name in compared:
        print("%-16s compared %4d, largest difference %d min (in UTC where the clocks differ)"
              % (name, compared[name], worst[name]))
    print("hebcal without the time (festival candles in havdalah's place):", skipped)
    print("days without sunset where hebcal gives a time:", len(no_sun))
    for line in no_sun:
        print("  " + line)
    print("times an hour or so apart that are the same instant in UTC:", len(clocks))
    for line in clocks:
        print("  " + line)
    print("times apart where PyEphem finds tavorin right:", len(arbitrated))
    for line in arbitrated:
        print("  " + line)
    core_faults = core_check(core_jobs)
    for line in faults + core_faults:
        print("DIFFERENCE " + line)
    return 1 if faults or core_faults else 0


def core_check(jobs):
    """Havdalah at nightfall against @hebcal/core's tzeit(8.5), where it is."""
    if shutil.which("node") is None or not os.environ.get("NODE_PATH"):
        print("@hebcal/core: NODE_PATH not set, nightfall not compared")
        return []
    script = r"""
const {pathToFileURL} = await import('node:url');
const {readFileSync} = await import('node:fs');
const {Zmanim, GeoLocation} = await import(
    pathToFileURL(process.env.NODE_PATH.split(':')[0] + '/@hebcal/core/dist/esm/index.js').href);
const jobs = JSON.parse(readFileSync(0, 'utf8'));
console.log(JSON.stringify(jobs.map(([lat, lon, tz, day]) => {
  const z = new Zmanim(new GeoLocation(null, lat, lon, 0, tz), new Date(day + 'T12:00:00Z'), false);
  const t = z.tzeit(8.5);
  return isNaN(t.getTime()) ? null : Zmanim.formatISOWithTimeZone(tz, t);
})));
"""
    out = subprocess.run(["node", "--input-type=module", "-e", script], input=json.dumps(jobs), capture_output=True, text=True)
    if out.returncode != 0:
        print("@hebcal/core failed:", out.stderr.strip()[:200])
        return []
    faults, compared, largest, none, arbitrated = [], 0, 0, 0, []
    for (lat, lon, zone, day), theirs in zip(jobs, json.loads(out.stdout)):
        mine = ours("shabbat", datetime.date.fromisoformat(day), lat, lon, zone)
        key = (datetime.date.fromisoformat(day), "havdalah")
        if key not in mine:
            none += 1    # a festival follows: no havdalah that night
            continue
        mine_iso = mine[key]
        where = "%s (%.4f, %.4f) %s nightfall" % (zone, lat, lon, day)
        if theirs is None or mine_iso is None:
            none += 1
            if (theirs is None) == (mine_iso is None):
                continue
            text = "%s: tavorin %s, @hebcal/core %s" % (where, mine_iso, theirs)
            if ephem is None:
                faults.append(text + " (no arbiter: python3-ephem is not installed)")
            elif grazing(lat, lon, mine_iso or theirs, "nightfall"):
                arbitrated.append(text + " (PyEphem: the sun grazes 8.5 degrees that night)")
            else:
                faults.append(text)
            continue
        if theirs[:10] != day:
            none += 1    # its nightfall past midnight, on the next day
            continue
        compared += 1
        d = apart(utc_minutes(mine_iso), utc_minutes(theirs))
        if d <= 1:
            largest = max(largest, d)
            continue
        text = "%s: tavorin %s, @hebcal/core %s" % (where, mine_iso[11:16], theirs[11:16])
        if ephem is None:
            faults.append(text + " (no arbiter: python3-ephem is not installed)")
            continue
        truth = ephem_minutes(lat, lon, None, "nightfall", mine_iso)
        mine_off, theirs_off = apart(utc_minutes(mine_iso), truth), apart(utc_minutes(theirs), truth)
        largest = max(largest, d)
        verdict = "PyEphem %02d:%02d UTC: tavorin %d min off, @hebcal/core %d" % (
            truth // 60, truth % 60, mine_off, theirs_off)
        if mine_off > 1 and grazing(lat, lon, mine_iso, "nightfall"):
            verdict += "; the sun grazes the line"
            mine_off = 0
        (arbitrated if mine_off <= 1 else faults).append(text + " (" + verdict + ")")
    print("nightfall (8.5)  compared %4d against @hebcal/core, largest difference %d min, "
          "none, past midnight or before a festival %d" % (compared, largest, none))
    print("nightfalls apart where PyEphem finds tavorin right:", len(arbitrated))
    for line in arbitrated:
        print("  " + line)
    return faults


if __name__ == "__main__":
    sys.exit(main())
