// The days @hebcal/core lists, as the holiday tests' second oracle.
// node holidays.mjs diaspora|israel FIRST-HEBREW-YEAR COUNT
// One line a day's event: its Julian Day Number and its description.
import {HebrewCalendar} from '@hebcal/core';

const [schedule, firstText, countText] = process.argv.slice(2);
const first = Number(firstText), count = Number(countText);
if (!['diaspora', 'israel'].includes(schedule) || !Number.isInteger(first) ||
    !Number.isInteger(count) || count < 1) {
  process.stderr.write('usage: holidays.mjs diaspora|israel FIRST-HEBREW-YEAR COUNT\n');
  process.exit(2);
}
// R.D. 1 (1 January of year 1) is Julian Day 1721426.
const JulianDayOfRd0 = 1721425;
const events = HebrewCalendar.calendar({
  year: first, isHebrewYear: true, numYears: count, il: schedule === 'israel', omer: true,
});
const lines = events.map((e) => `${e.getDate().abs() + JulianDayOfRd0} ${e.getDesc()}`);
process.stdout.write(lines.join('\n') + '\n');
