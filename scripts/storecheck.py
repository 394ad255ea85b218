#!/usr/bin/env python3
"""Reconciles the game's store with its flight record, for the kill and soak tests.

  storecheck.py rows DB                  prints every row of the store as one JSON object (key -> value)
  storecheck.py seed DB JSON             writes a fresh store holding the rows of JSON (as the game makes its table)
  storecheck.py kill BEFORE EVENTS DB    after a kill: the store holds what the record's save lines add up to
                                         over BEFORE (a rows file), or all of them but the last
  storecheck.py soak BEFORE EVENTS DB    after a whole session: the store holds exactly what the save lines add up
                                         to, and agrees with the play recorded (balance, all-time total, high
                                         score, stocks bought and used)

Each check prints nothing and exits 0 when the store agrees, or prints what differs and exits 1. The game writes
a "save" line before each commit (one write, or a batch that belongs together), so a kill can at most leave the
last save line without its commit; anything else (a save half made, a write lost) is a fault. Both checks also
make sure that a run's stop, a purchase and a gem reward were each saved in one commit (one save line after it).
"""
import json
import sqlite3
import sys

STOCKS = {  # the shop's item and the pause panel's power-up kind, by the key of its stock
    "amountOfAimers": ("aimer", "aim"),
    "amountOfDoubles": ("double", "double"),
    "amountOfShields": ("shield", "shield"),
    "amountOfMagnets": ("magnet", "magnet"),
    "amountOfSafetys": ("safety", "safety"),
    "amountOfGravitys": ("gravity", "gravity"),
}
HIGH_SCORES = ["highScore", "highScore85", "highScore70"]  # the best run at each game speed


def high_score_key(speed):
    return "highScore" if speed == 100 else f"highScore{speed}"


def rows(db):
    connection = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    try:
        return {key: value for key, value in connection.execute("SELECT key, value FROM prefs")}
    except sqlite3.OperationalError as e:  # a store the game never wrote to has no table yet
        if "no such table" in str(e):
            return {}
        raise
    finally:
        connection.close()


def events(path):
    """The record's lines; a last line cut short by a kill is left out (its commit never began)."""
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines):
        if not line.strip():
            continue
        try:
            out.append(json.loads(line))
        except json.JSONDecodeError:
            if number < len(lines) - 1 and any(l.strip() for l in lines[number + 1:]):
                raise SystemExit(f"storecheck: {path}:{number + 1}: not a JSON line: {line[:120]}")
    return out


def saved_states(before, record):
    """The store after each save line, starting with `before`."""
    states = [dict(before)]
    for event in record:
        if event.get("event") == "save":
            state = dict(states[-1])
            state.update(event["values"])
            states.append(state)
    return states


def differences(want, got):
    keys = sorted(set(want) | set(got))
    return [f"{k}: record {want.get(k, '(none)')}, store {got.get(k, '(none)')}" for k in keys if want.get(k) != got.get(k)]


def sane(store):
    """Values no play can make: a negative balance or stock."""
    faults = [f"{k} is {store[k]}" for k in ["currentScore", *STOCKS] if store.get(k, 0) < 0]
    if store.get("overallScore", 0) < 0:
        faults.append(f"overallScore is {store['overallScore']}")
    return faults


def one_commit_each(record):
    """What belongs together is one commit: a run's stop, a purchase and a gem reward each have one save line at
    most right after their line and one at most right before it (each commit has its own, and the game may record
    the event before or after its commit), never a run of them."""
    faults = []
    for i, e in enumerate(record):
        if e.get("event") not in ("run_stop", "purchase", "ad_reward"):
            continue
        for step in (1, -1):
            run = []
            j = i + step
            # Only saves of the same frame belong to it: a choice made a frame later is a commit of its own.
            while 0 <= j < len(record) and record[j].get("event") == "save" and record[j].get("frame") == e.get("frame"):
                run.append(record[j])
                j += step
            if len(run) > 1:
                keys = ", ".join(k for s in run for k in s["values"])
                faults.append(f"the {e['event']} at frame {e.get('frame')} was saved in {len(run)} commits ({keys})")
    return faults


def check_kill(before, record, store):
    faults = one_commit_each(record)
    states = saved_states(before, record)
    if store == states[-1] or (len(states) > 1 and store == states[-2]):
        return faults + sane(store)
    return faults + ["the store is neither what the save lines add up to nor all but the last (a torn or lost "
                     "save): " + "; ".join(differences(states[-1], store))]


def check_soak(before, record, store):
    faults = differences(saved_states(before, record)[-1], store)
    if faults:
        faults = ["the store is not what the save lines add up to: " + "; ".join(faults)]
    faults += sane(store) + one_commit_each(record)
    # The play recorded, added up over what the session started from.
    balance = before.get("currentScore", 0)
    overall = before.get("overallScore", 0)
    # A slower game keeps its best apart ("highScore85", "highScore70"): a run's best is the game speed's it ended at,
    # as the settings screen last set it.
    speed = before.get("gameSpeed", 0) or 100
    best = {key: before.get(key, 0) for key in HIGH_SCORES}
    stocks = {key: before.get(key, 0) for key in STOCKS}
    items = {item: key for key, (item, _) in STOCKS.items()}
    kinds = {kind: key for key, (_, kind) in STOCKS.items()}
    for e in record:
        kind = e.get("event")
        if kind == "run_stop":
            balance += e["gems"]
            overall += e["gems"]
            key = high_score_key(speed)
            best[key] = max(best.get(key, 0), e["score"])
        elif kind == "setting_change" and e.get("setting") == "gameSpeed":
            speed = e["value"]
        elif kind == "ad_reward" and e.get("placement") == "gems":
            balance += e["amount"]
            overall += e["amount"]
        elif kind == "purchase":
            balance -= e["price"]
            if e["item"] in items:
                stocks[items[e["item"]]] += 1
        elif kind == "continue":
            balance -= e["price"]
        elif kind == "powerup_start" and e.get("source") == "panel":
            stocks[kinds[e["kind"]]] -= 1
    want = {"currentScore": balance, "overallScore": overall, **best, **stocks}
    got = {key: store.get(key, 0) for key in want}
    played = differences(want, got)
    if played:
        faults.append("the store does not agree with the play recorded (gems earned, rewards, prices paid, stocks "
                      "bought and used): " + "; ".join(played))
    return faults


def main(argv):
    if len(argv) == 3 and argv[1] == "rows":
        print(json.dumps(rows(argv[2]), sort_keys=True))
        return 0
    if len(argv) == 4 and argv[1] == "seed":
        with open(argv[3]) as f:
            values = json.load(f)
        connection = sqlite3.connect(argv[2])
        connection.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID")
        connection.executemany("INSERT OR REPLACE INTO prefs VALUES(?, ?)", values.items())
        connection.commit()
        connection.close()
        return 0
    if len(argv) == 5 and argv[1] in ("kill", "soak"):
        with open(argv[2]) as f:
            before = json.load(f)
        check = check_kill if argv[1] == "kill" else check_soak
        faults = check(before, events(argv[3]), rows(argv[4]))
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
