#!/usr/bin/env python3
"""Reads the command line's CSV, JSON or iCalendar answer from standard input
with Python's own parsers and prints one record a line, fields joined by |:

  csv, json: date|weekday|hebrew_year|hebrew_month|hebrew_month_name|hebrew_day[|name|mark]
             or, for holidays, [|name|group|festival_day|moved] (null as empty, true, false)
             or, for a person's days, [|name|kind]
  ics:       date|end|summary|description|uid|dtstamp (then a last line:
             prodid|version, and |X-WR-CALNAME where the calendar has a name)
  ics-named: date|end|summary|description|uid|categories (then: calendar name|prodid)
"""
import csv
import io
import json
import sys


def from_csv(text):
    rows = list(csv.reader(io.StringIO(text, newline="")))
    header = rows[0]
    return [dict(zip(header, row, strict=True)) for row in rows[1:]]


def from_json(text):
    return json.loads(text)


def event_lines(text, last_field, calendar_line):
    """One line an event, its last field by last_field, then calendar_line's."""
    import icalendar
    calendar = icalendar.Calendar.from_ical(text)
    lines = []
    for event in calendar.walk("VEVENT"):
        lines.append("|".join([
            event.decoded("DTSTART").isoformat(),
            event.decoded("DTEND").isoformat(),
            str(event["SUMMARY"]),
            str(event["DESCRIPTION"]),
            str(event["UID"]),
            last_field(event),
        ]))
    lines.append("|".join(calendar_line(calendar)))
    return lines


def from_ics(text):
    def calendar_line(calendar):
        last = [str(calendar["PRODID"]), str(calendar["VERSION"])]
        if "X-WR-CALNAME" in calendar:
            last.append(str(calendar["X-WR-CALNAME"]))
        return last
    return event_lines(text, lambda event: event.decoded("DTSTAMP").strftime("%Y%m%dT%H%M%SZ"),
                       calendar_line)


def categories(event):
    found = event.get("CATEGORIES")
    return ",".join(str(c) for c in found.cats) if found is not None else ""


def from_named_ics(text):
    return event_lines(text, categories,
                       lambda calendar: [str(calendar.get("X-WR-CALNAME", "")), str(calendar["PRODID"])])


def shown(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "true" if value else "false"
    return str(value)


FIELDS = ["date", "weekday", "hebrew_year", "hebrew_month", "hebrew_month_name", "hebrew_day"]


def main():
    kind = sys.argv[1]
    text = sys.stdin.buffer.read().decode("utf-8")
    if kind == "ics":
        print("\n".join(from_ics(text)))
        return
    if kind == "ics-named":
        print("\n".join(from_named_ics(text)))
        return
    records = from_csv(text) if kind == "csv" else from_json(text)
    for record in records:
        if "group" in record:
            names = FIELDS + ["name", "group", "festival_day", "moved"]
        elif "kind" in record:
            names = FIELDS + ["name", "kind"]
        else:
            names = FIELDS + (["name", "mark"] if "name" in record else [])
        print("|".join(shown(record[n]) for n in names))


main()
