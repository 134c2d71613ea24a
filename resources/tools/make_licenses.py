"""Writes the licence texts shown by the About box as HTML documents, from
Debian's copies of the GNU licences. Run: /usr/bin/python3 resources/tools/make_licenses.py"""
import html
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "licenses")


def page(title, intro, licence_path):
    with open(licence_path, encoding="utf-8") as source:
        body = html.escape(source.read())
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title></head><body>\n"
            "<h2>%s</h2>\n%s\n<hr>\n<pre>%s</pre>\n</body></html>\n" % (title, title, intro, body))


def main():
    os.makedirs(OUT, exist_ok=True)
    own = page("morvelian licence",
               "<p>morvelian 2025.0 &mdash; seismic refraction tomography.</p>\n"
               "<p>This program is free software: you can redistribute it and/or modify it under the terms "
               "of the GNU General Public License as published by the Free Software Foundation, either "
               "version 3 of the License, or (at your option) any later version "
               "(SPDX: GPL-3.0-or-later).</p>\n"
               "<p>This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; "
               "without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. "
               "See the GNU General Public License below for more details.</p>",
               "/usr/share/common-licenses/GPL-3")
    qt = page("Qt licence",
              "<p>morvelian uses the Qt libraries (The Qt Company Ltd. and other contributors) under the "
              "terms of the GNU Lesser General Public License version 3, reproduced below. The Qt sources "
              "are available from the Qt Project and from the Debian archive.</p>",
              "/usr/share/common-licenses/LGPL-3")
    with open(os.path.join(OUT, "morvlLicense"), "w", encoding="utf-8") as out:
        out.write(own)
    with open(os.path.join(OUT, "qtlgpl"), "w", encoding="utf-8") as out:
        out.write(qt)


if __name__ == "__main__":
    main()
