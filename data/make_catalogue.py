#!/usr/bin/python3
"""Writes the plain-text enzyme catalogue (enzymes.txt, vendors.txt) from the
restriction-enzyme tables that Biopython ships (Bio.Restriction).

Run it with a Python that has Biopython installed (Debian: python3-biopython):

    /usr/bin/python3 data/make_catalogue.py

The output is fully determined by the installed tables, so running it again
reproduces the committed files byte for byte. The build never runs this
script; it reads the committed text.

enzymes.txt holds one line per enzyme, fields separated by TAB:
    name  site  fst5  fst3  scd5  scd3  temperature  suppliers
site is the recognition sequence in IUPAC letters, top strand, as the source
writes it. The four cut numbers are the source's own: fst5 counts the top
strand cut from the first base of the site (the cut lies after that many
bases; negative before the site); fst3 counts the bottom strand cut from the
last base of the site (0 at the site's end, negative inside or before it);
scd5 and scd3 give a second cut the same way, "-" for an enzyme that cuts
once. temperature is the optimal reaction temperature in degrees Celsius;
suppliers are the one-letter codes of vendors.txt.

An enzyme is listed when its cut positions are known and at least one
supplier sells it.

vendors.txt holds one line per supplier: code TAB short name TAB name. The
short name is what the program shows above a supplier's buffer and
temperature, so it must fit the nine columns before "Supplied Buffer": the
name the company goes by, from SHORT_NAMES below. A supplier missing there
stops the script, to be given one.
"""

import os
import sys

from Bio.Restriction import Restriction_Dictionary as tables

HERE = os.path.dirname(os.path.abspath(__file__))

# The short name of each supplier, by the full name the tables give.
SHORT_NAMES = {
    "Thermo Fisher Scientific": "Thermo",
    "Minotech Biotechnology": "Minotech",
    "Agilent Technologies": "Agilent",
    "SibEnzyme Ltd.": "SibEnzyme",
    "Nippon Gene Co., Ltd.": "Nippon",
    "Takara Bio Inc.": "Takara",
    "Roche Applied Science": "Roche",
    "New England Biolabs": "NEB",
    "Toyobo Biochemicals": "Toyobo",
    "Molecular Biology Resources - CHIMERx": "CHIMERx",
    "Promega Corporation": "Promega",
    "Sigma Chemical Corporation": "Sigma",
    "Vivantis Technologies": "Vivantis",
    "EURx Ltd.": "EURx",
    "SinaClon BioScience Co.": "SinaClon",
}


def number(value):
    return "-" if value is None else str(value)


def source_release():
    # "Used REBASE emboss files version 205 (2022)." in the module text.
    for line in (tables.__doc__ or "").splitlines():
        line = line.strip()
        if line.startswith("Used REBASE"):
            return line.rstrip(".")
    return "Used REBASE (release unknown)"


def enzyme_lines():
    names = sorted(tables.rest_dict, key=lambda n: (n.lower(), n))
    for name in names:
        entry = tables.rest_dict[name]
        if entry["fst5"] is None or entry["fst3"] is None or not entry["suppl"]:
            continue
        fields = [
            name,
            entry["site"],
            number(entry["fst5"]),
            number(entry["fst3"]),
            number(entry["scd5"]),
            number(entry["scd3"]),
            number(entry["opt_temp"]),
            "".join(sorted(entry["suppl"])),
        ]
        yield "\t".join(fields)


def vendor_lines():
    for code in sorted(tables.suppliers):
        name = tables.suppliers[code][0]
        if name not in SHORT_NAMES:
            sys.exit("no short name for supplier " + code + " (" + name + "): add one to SHORT_NAMES")
        yield code + "\t" + SHORT_NAMES[name] + "\t" + name


def write(path, header, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        for line in header:
            out.write("# " + line + "\n")
        for line in lines:
            out.write(line + "\n")


def main():
    source = source_release() + ", from Biopython's Bio.Restriction tables."
    write(
        os.path.join(HERE, "enzymes.txt"),
        [source, "name\tsite\tfst5\tfst3\tscd5\tscd3\ttemperature\tsuppliers"],
        enzyme_lines(),
    )
    write(os.path.join(HERE, "vendors.txt"), [source, "code\tshort name\tname"], vendor_lines())
    return 0


if __name__ == "__main__":
    sys.exit(main())
