"""What the self-tests of the tree checks share: files planted in a scratch tree, and a run of a
check on that tree."""
import os
import subprocess
import sys


def plant(root, relpath, text):
    """Writes text to root/relpath, making the folders on the way."""
    path = os.path.join(root, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def each_reported(script, root, plants, append=False):
    """Plants each (relpath, text, expected) in turn in the tree at root (the text added to what
    the file holds when append, else in its place), runs the check and puts the file back as it
    was. True when the check failed naming each; else prints the first plant it missed, with what
    it printed, and answers false."""
    for relpath, text, expected in plants:
        path = os.path.join(root, relpath)
        before = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                before = f.read()
        plant(root, relpath, (before or "") + text if append else text)
        status, printed = run_check(script, root)
        if before is None:
            os.remove(path)
        else:
            plant(root, relpath, before)
        if status == 0 or expected not in printed:
            print(f"self-test: the planted fault in {relpath} was not reported:", expected)
            print(printed)
            return False
    return True


def run_check(script, root):
    """Runs the check script (beside this file) on the tree at root: (exit status, what it printed)."""
    here = os.path.dirname(os.path.abspath(__file__))
    run = subprocess.run([sys.executable, os.path.join(here, script), root], capture_output=True, text=True)
    return run.returncode, run.stdout
