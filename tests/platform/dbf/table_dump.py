"""Prints every record of a table as another tool reads it, one line each:
the deleted flag, then each field in a form the C++ test builds too.

usage: table_dump.py dbf|dbfread TABLE TYPES   (TYPES: one letter per field)
Texts and memos are shown as the hex of their code page 437 bytes (trailing
blanks removed), numbers with four decimals, dates as YYYYMMDD, logicals as
T, F or ?."""
import sys


def canon(kind, value):
    if kind in "CM":
        return (value or "").rstrip(" ").encode("cp437").hex()
    if kind == "N":
        return "%.4f" % float(value or 0)
    if kind == "D":
        return value.strftime("%Y%m%d") if value else ""
    if kind == "L":
        return "?" if value is None else ("T" if value else "F")
    raise ValueError(kind)


def dump_dbf(path, types):
    import dbf
    table = dbf.Table(path, codepage="cp437")
    table.open(dbf.READ_ONLY)
    for record in table:
        values = [canon(k, record[i]) for i, k in enumerate(types)]
        print("|".join(["*" if dbf.is_deleted(record) else " "] + values))
    table.close()


def dump_dbfread(path, types):
    import dbfread
    table = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict")
    # dbfread lists live and deleted records apart; both keep file order.
    rows = []
    for deleted, records in ((" ", table), ("*", table.deleted)):
        for record in records:
            rows.append((deleted, list(record.values())))
    live = [r for r in rows if r[0] == " "]
    gone = [r for r in rows if r[0] == "*"]
    for deleted, values in live + gone:
        print("|".join([deleted] + [canon(k, v) for k, v in zip(types, values)]))


if __name__ == "__main__":
    reader, path, types = sys.argv[1:4]
    {"dbf": dump_dbf, "dbfread": dump_dbfread}[reader](path, types)
