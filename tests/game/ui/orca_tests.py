#!/usr/bin/env python3
"""Karuvo played by ear, through a real screen reader.

Orca (Debian's, speech off and every line it would speak written to its debug log) listens over
the AT-SPI bus to the real program, which the test plays with keys sent through the X server as
a player's keyboard sends them. The test asserts what Orca says, in order: the card the focus
is on, each card turned (the player's and the computer's) with its face and place, a miss, a
pair, whose turn it is, the state read out by Ctrl+I, the edge of the board, the card that has
the focus again after a dialog, and the settings dialog's fields, its delay and its level (the
dialog opened as the window comes up, by the program's replay step).

Usage: orca_tests.py KARUVO_PROGRAM UNDER_WINDOW_MANAGER
It runs in a session of its own (tests/support/orca/orca_session.py). Every wait is for a line
Orca speaks, up to a deadline. Exits 77 (skipped) when Orca or xdotool is not installed.
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support", "orca"))
from orca_session import Failure, Orca, end_group, key, private_environment, \
    run_inside_session  # noqa: E402

TURNED = re.compile(r"(Player [12]) turns card (\d+) \(row (\d), column (\d)\)\.")
BOARD_SIZE = 8


class Table:
    """What the player has heard of the cards: the number seen at each place, and which are gone."""

    def __init__(self):
        self.seen = {}
        self.taken = set()

    def hear_turn(self, match):
        self.seen[(int(match.group(3)), int(match.group(4)))] = int(match.group(2))

    def known_pair(self):
        by_number = {}
        for place, number in self.seen.items():
            if place not in self.taken:
                by_number.setdefault(number, []).append(place)
        return next((places for places in by_number.values() if len(places) == 2), None)

    def twin_of(self, place):
        number = self.seen[place]
        return next((other for other, n in self.seen.items()
                     if n == number and other != place and other not in self.taken), None)

    def unknown(self):
        return [(row, column) for row in range(1, BOARD_SIZE + 1)
                for column in range(1, BOARD_SIZE + 1)
                if (row, column) not in self.seen and (row, column) not in self.taken]


class Player:
    """Plays by keys: moves the focus with the arrows and turns the card under it with Space."""

    def __init__(self, orca):
        self.orca = orca
        self.place = (1, 1)

    def go_to(self, place):
        keys = []
        row, column = self.place
        keys += ["Down"] * (place[0] - row) + ["Up"] * (row - place[0])
        keys += ["Right"] * (place[1] - column) + ["Left"] * (column - place[1])
        if keys:
            since = self.orca.mark()
            key(*keys)
            self.orca.wait_for(r"^row %d, column %d\b" % place, since,
                               "the card the focus reached, row %d, column %d" % place)
        self.place = place

    def turn(self, place):
        self.go_to(place)
        since = self.orca.mark()
        key("space")
        _, match = self.orca.wait_for(
            r"(Player 1) turns card (\d+) \(row (%d), column (%d)\)\." % place, since,
            "the card turned at row %d, column %d" % place)
        return match


def play(workdir, program):
    env = private_environment(workdir)
    config = env["XDG_CONFIG_HOME"]
    os.makedirs(os.path.join(config, "Karuvo by Vandrel"))
    # The shortest turn delay a player can set: the computer's two cards and its result follow
    # each other closely.
    with open(os.path.join(config, "Karuvo by Vandrel", "Karuvo.conf"), "w") as f:
        f.write("[Game]\nSpeed=500\n")

    orca = Orca(workdir)
    game = None
    try:
        orca.wait_until_started()
        # The settings dialog opens as the window comes up. (Opened by its menu's keys, the menu
        # does not stay open while Orca listens: Qt 6.4 hands the keys to the reader first.)
        game = subprocess.Popen([program], env=dict(env, KARUVO_REPLAY="computer; settings"),
                                start_new_session=True,
                                stdout=open(os.path.join(workdir, "karuvo.out"), "w"),
                                stderr=subprocess.STDOUT)

        since = hear_settings(orca)
        # Back from the dialog, the focus is on the first card, and Orca says so.
        orca.wait_for(r"^row 1, column 1, face down", since, "the first card after the dialog")

        player = Player(orca)
        table = Table()

        # An arrow at the edge says so, rather than nothing.
        since = orca.mark()
        key("Left")
        orca.wait_for(r"Edge of the board\.", since, "that the focus is at the edge")

        # A whole turn of the player and one of the computer, all heard, in order.
        since = orca.mark()
        table.hear_turn(player.turn((1, 2)))
        second = next(place for place in table.unknown() if place != (1, 2))
        table.hear_turn(player.turn(second))
        outcome_at, outcome = orca.wait_for(
            r"Player 1 (finds no pair; the cards turn back\. Now playing: Player 2\.|takes the pair)",
            since, "the end of the player's turn")
        if outcome.group(1).startswith("finds no pair"):
            hear_computer_turn(orca, table, outcome_at)

        # Ctrl+I reads the state.
        since = orca.mark()
        key("ctrl+i")
        orca.wait_for(r"Score: Player 1 \d+, Player 2 \d+\. Now playing: Player 1\. Pairs left: "
                      r"\d+\.", since, "the state on Ctrl+I")

        # The player takes the pair, by what was heard of the cards.
        take_a_pair(orca, player, table)

        # Back from a dialog (Ctrl+O's), the focus is on the card it left, and Orca says so.
        since = orca.mark()
        key("ctrl+o")
        shown_at, _ = orca.wait_for(r"\bdialog\b", since, "the dialog that Ctrl+O opens")
        key("Escape")
        orca.wait_for(r"^row %d, column %d\b" % player.place, shown_at + 1,
                      "the focused card after the dialog")
    finally:
        end_group(game)
        end_group(orca.process)


def hear_settings(orca):
    """The settings dialog walked through by keys: each field says its name, the delay its
    range, and a step of the delay or the level says the new value. Answers where the lines
    after the dialog closed start."""
    orca.wait_for(r"\bSettings\b.*\bdialog\b|\bdialog\b.*\bSettings\b", 0, "the settings dialog")
    for name in ("Cancel", "Faces", "Player 1", "Player 2", r"Turn delay \(ms\), 500 to 9999"):
        since = orca.mark()
        key("Tab")
        orca.wait_for(r"^%s\b" % name, since, "the field " + name)
    since = orca.mark()
    key("Up")
    orca.wait_for(r"^(notification )?600\.?$", since, "the delay after a step up from 500")
    since = orca.mark()
    key("Tab")
    orca.wait_for(r"^The computer plays player 2\b", since, "the computer's picture")
    since = orca.mark()
    key("Tab")
    _, level = orca.wait_for(r"^Computer level (\d) of 3\b", since, "the level's picture")
    since = orca.mark()
    key("space")
    orca.wait_for(r"^(notification )?Computer level %d of 3\b" % (int(level.group(1)) % 3 + 1),
                  since, "the level after a step")
    since = orca.mark()
    key("Escape")
    return since


def hear_computer_turn(orca, table, since):
    """The computer's two cards and then its result, each said once, in this order."""
    first_at, first = orca.wait_for(r"Player 2 turns card", since + 1, "the computer's first card")
    second_at, second = orca.wait_for(r"Player 2 turns card", first_at + 1,
                                      "the computer's second card")
    result_at, result = orca.wait_for(r"Player 2 (finds no pair|takes the pair)", second_at + 1,
                                      "the computer's result")
    for match in (TURNED.search(orca.spoken[first_at]), TURNED.search(orca.spoken[second_at])):
        if not match:
            raise Failure("a computer's card without face and place: " + orca.spoken[first_at])
        table.hear_turn(match)
    if TURNED.search(orca.spoken[first_at]).group(0) == TURNED.search(
            orca.spoken[second_at]).group(0):
        raise Failure("the computer's two cards were said as one: " + orca.spoken[first_at])
    if result.group(1) == "takes the pair":
        for match in (TURNED.search(orca.spoken[first_at]), TURNED.search(orca.spoken[second_at])):
            table.taken.add((int(match.group(3)), int(match.group(4))))
        # The computer plays on; its next turn is heard the same way.
        return hear_computer_turn(orca, table, result_at)
    return result_at


def take_a_pair(orca, player, table):
    """Turns cards as a player who remembers what was said, until a pair is taken."""
    for _ in range(32):
        since = orca.mark()
        pair = table.known_pair()
        if pair:
            first = pair[0]
        else:
            first = table.unknown()[0]
        table.hear_turn(player.turn(first))
        second = table.twin_of(first) or next(p for p in table.unknown() if p != first)
        table.hear_turn(player.turn(second))
        at, outcome = orca.wait_for(
            r"Player 1 (takes the pair, card (\d+)\. Score: Player 1 (\d+), Player 2 \d+\. "
            r"Now playing: Player 1\.|finds no pair)", since, "the end of the player's turn")
        if outcome.group(1).startswith("takes the pair"):
            if int(outcome.group(2)) != table.seen[first]:
                raise Failure("the pair taken was said as card %s, not %s" % (
                    outcome.group(2), table.seen[first]))
            table.taken.update({first, second})
            return
        hear_computer_turn(orca, table, at)
    raise Failure("no pair taken in 32 turns")


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] == "--inside":
        return run_inside_session(__file__, None, sys.argv[1:], play, "karuvo")
    program, under_window_manager = sys.argv[1:3]
    return run_inside_session(__file__, under_window_manager, [program], play, "karuvo")


if __name__ == "__main__":
    sys.exit(main())
