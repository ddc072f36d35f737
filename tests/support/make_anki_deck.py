"""Writes an Anki package of the legacy kind (collection.anki21 at schema 11, a JSON media map,
media entries named 0, 1, ...) holding one Basic note and its recording.

Usage: make_anki_deck.py DECK.apkg FRONT BACK RECORDING_NAME RECORDING_FILE
"""
import json
import os
import sqlite3
import sys
import tempfile
import zipfile

deck, front, back, sound_name, sound_file = sys.argv[1:6]
models = {"1": {"id": 1, "type": 0, "name": "Basic",
                "flds": [{"name": "Front", "ord": 0}, {"name": "Back", "ord": 1}],
                "tmpls": [{"name": "Card 1", "ord": 0, "qfmt": "{{Front}}",
                           "afmt": "{{FrontSide}}\n\n<hr id=answer>\n\n{{Back}}"}]}}
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "collection")
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE col (id integer primary key, crt integer, mod integer, scm integer,"
               " ver integer, dty integer, usn integer, ls integer, conf text, models text,"
               " decks text, dconf text, tags text)")
    db.execute("CREATE TABLE notes (id integer primary key, guid text, mid integer, mod integer,"
               " usn integer, tags text, flds text, sfld text, csum integer, flags integer,"
               " data text)")
    db.execute("INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, '{}', '{}', '{}')",
               (json.dumps(models),))
    db.execute("INSERT INTO notes VALUES (1, 'g', 1, 0, 0, '', ?, ?, 0, 0, '')",
               (front + "\x1f" + back, front))
    db.commit()
    db.close()
    with zipfile.ZipFile(deck, "w", zipfile.ZIP_DEFLATED) as z:
        z.write(path, "collection.anki21")
        z.writestr("media", json.dumps({"0": sound_name}))
        z.write(sound_file, "0")
