#!/usr/bin/env python3
# Writes the larger fixtures of this folder: results files in the shapes lotteries and results
# sites publish, each holding the same 200 daily draws (history-200.csv, in the export's own
# layout) or a game that must be refused. The draws are plain random draws from a fixed seed,
# so a re-run writes the same files byte for byte.
#
#   python3 make_fixtures.py

import datetime
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_DAY = datetime.date(2024, 3, 1)


def draws(rng, count, pool=80):
    return [sorted(rng.sample(range(1, pool + 1), 20)) for _ in range(count)]


def write(name, text, encoding="utf-8"):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(text.encode(encoding))


def main():
    rng = random.Random(20261225)
    history = draws(rng, 200)
    days = [FIRST_DAY + datetime.timedelta(d) for d in range(200)]

    # The draws as export writes them: what every whole-history shape below must give back.
    lines = ["date," + ",".join("n%d" % k for k in range(1, 21))]
    lines += ["%s,%s" % (day.isoformat(), ",".join(map(str, draw))) for day, draw in zip(days, history)]
    write("history-200.csv", "\n".join(lines) + "\n")

    # A national game's whole history: rows on distinct dates in runs, some newest first and
    # some oldest first, and three rows repeated exactly.
    rows = ["%s;%s" % (day.strftime("%d.%m.%Y"), ";".join(map(str, draw))) for day, draw in zip(days, history)]
    runs = [rows[i:i + 25] for i in range(0, 200, 25)]
    ordered = []
    for i, run in enumerate(runs):
        ordered += run[::-1] if i % 2 == 0 else run
    for repeated in (3, 77, 150):
        ordered.insert(repeated + 10, ordered[repeated])
    write("runs-in-no-order.csv", "Datum;" + ";".join("Zahl %d" % k for k in range(1, 21)) + "\n"
          + "\n".join(ordered) + "\n")

    # A header in Chinese (draw number, date, numbers), the 20 numbers in one quoted field.
    rows = ['%d%03d,%s,"%s"' % (day.year, d + 1, day.isoformat(), ",".join("%02d" % n for n in draw))
            for d, (day, draw) in enumerate(zip(days, history))]
    write("chinese-header.csv", "期号,日期,号码\n" + "\n".join(rows) + "\n")

    # A header in Russian (draw, date, drum, set, ball 1..20), then 35 columns of winner counts
    # per prize tier, in Windows-1251, newest first; and its tab-separated twin in UTF-8, whose
    # set column is empty now and then.
    header = ["Розыгрыш", "Дата проведения", "Лототрон", "Набор"] + ["Шар номер %d" % k for k in range(1, 21)]
    header += ["Категория %d" % k for k in range(1, 36)]
    table = []
    for d in range(199, -1, -1):
        winners = [str(rng.choice([0, 0, 0, 1, 2, 5, 17, 240, 1895])) for _ in range(35)]
        table.append([str(1000 + d), days[d].strftime("%d.%m.%Y"), rng.choice("АБ"), str(rng.randint(1, 8))]
                     + [str(n) for n in history[d]] + winners)
    write("russian-windows-1251.csv",
          "\r\n".join(";".join(row) for row in [header] + table) + "\r\n", "cp1251")
    for i, row in enumerate(table):
        if i % 10 == 4:
            row[3] = ""
    write("russian-utf8.tsv", "\n".join("\t".join(row) for row in [header] + table) + "\n")

    # No header, and a time of day in a field of its own after the date.
    rows = ["%s,22:00,%s" % (day.isoformat(), ",".join(map(str, draw))) for day, draw in zip(days, history)]
    write("time-in-its-own-field.csv", "\n".join(rows) + "\n")

    # The same draws in UTF-16 (little-endian, with its byte-order mark), tab-separated.
    rows = ["%s\t%s" % (day.isoformat(), "\t".join(map(str, draw))) for day, draw in zip(days, history)]
    write("utf-16.tsv", "\ufeffDraw Date\t" + "\t".join("Ball %d" % k for k in range(1, 21)) + "\r\n"
          + "\r\n".join(rows) + "\r\n", "utf-16-le")

    # A daily game of 20 numbers out of 70.
    rows = ["%s,%s" % (day.isoformat(), " ".join(map(str, draw)))
            for day, draw in zip(days[:40], draws(rng, 40, pool=70))]
    write("twenty-of-seventy.csv", "Date,Numbers\n" + "\n".join(rows) + "\n")

    # A game of 20 out of 70 drawn twice a day, under a header in Greek that names nothing
    # this program knows.
    rows = []
    for d, draw in enumerate(draws(rng, 40, pool=70)):
        day = datetime.date(2010, 1, 5) + datetime.timedelta(d // 2)
        rows.append("%d|%s|%s|%s" % (900 + d, day.isoformat(), "14:00" if d % 2 == 0 else "22:00",
                                     " ".join(map(str, draw))))
    write("twice-a-day-twenty-of-seventy.txt", "Κλήρωση|Ημέρα|Ώρα|Αριθμοί\n" + "\n".join(rows) + "\n")

    # No header and no date: a draw index, a draw number and the numbers.
    rows = ["%d,%d,%s" % (d, 2025269 + d, ",".join(map(str, draw))) for d, draw in enumerate(history[:3])]
    write("no-dates.csv", "\n".join(rows) + "\n")

    several_a_day(random.Random(20100112))


def several_a_day(rng):
    """Games drawn several times a day, in the three shapes their results are published in."""
    # A national game drawn once a day at 22:00 until 2009, then at 14:00 and 22:00: draw
    # number, date, time, the 20 numbers and a "plus" number that is one of them; no header.
    # Two draws carry a date one month off, as the published file has them: draws 4846 and 4847
    # of January 12, 2010 are dated 12.02.2010, when two other draws were drawn.
    times = [(datetime.date(2009, 10, 1) + datetime.timedelta(d), "22:00") for d in range(92)]
    times += [(datetime.date(2010, 1, 1) + datetime.timedelta(d // 2), ("14:00", "22:00")[d % 2]) for d in range(180)]
    rows = []
    for k, ((day, time), draw) in enumerate(zip(times, draws(rng, len(times)))):
        number = 4846 - 92 - 22 + k
        if number in (4846, 4847):
            day = day.replace(month=2)
        rows.append("%d;%s;%s;%s;%d" % (number, day.strftime("%d.%m.%Y"), time, ";".join(map(str, draw)),
                                        rng.choice(draw)))
    write("twice-a-day.csv", "\n".join(rows) + "\n")

    # A game drawn every five minutes from 04:00 to 02:00, under a quoted header, with a bonus
    # multiplier before the numbers and the time after the date.
    start = datetime.datetime(2026, 11, 30, 4, 0)
    moments = [start + datetime.timedelta(minutes=5 * k) for k in range(400)]
    moments = [m for m in moments if not 2 <= m.hour < 4]
    header = ["PRODUCT", "DRAW NUMBER", "DRAW DATE", "BONUS MULTIPLIER"] + ["NUMBER DRAWN %d" % k for k in range(1, 21)]
    rows = [[ "KENO", str(3104420 + k), m.strftime("%Y-%m-%d %H:%M:%S"), rng.choice(["1", "1", "1", "2", "3", "5", "10"])]
            + [str(n) for n in draw] for k, (m, draw) in enumerate(zip(moments, draws(rng, len(moments))))]
    write("every-five-minutes.csv", "\r\n".join(",".join('"%s"' % f for f in row) for row in [header] + rows) + "\r\n")

    # Another, newest first: the draw number as "Lottery Issue", M/D/YYYY dates and 12-hour
    # times in a column of their own.
    start = datetime.datetime(2026, 11, 30, 21, 0)
    moments = [start + datetime.timedelta(minutes=5 * k) for k in range(250)]
    rows = ["%d,%d/%d/%d,%d:%s,%s" % (1130084 + k, m.month, m.day, m.year, (m.hour + 11) % 12 + 1,
                                       m.strftime("%M:%S %p"), ",".join(map(str, draw)))
            for k, (m, draw) in enumerate(zip(moments, draws(rng, len(moments))))]
    write("lottery-issue-newest-first.csv", "Lottery Issue,Date,Time," + ",".join("Ball %d" % k for k in range(1, 21))
          + "\n" + "\n".join(reversed(rows)) + "\n")


if __name__ == "__main__":
    main()
