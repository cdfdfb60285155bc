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


def run_check(script, root):
    """Runs the check script (beside this file) on the tree at root: (exit status, what it printed)."""
    here = os.path.dirname(os.path.abspath(__file__))
    run = subprocess.run([sys.executable, os.path.join(here, script), root], capture_output=True, text=True)
    return run.returncode, run.stdout
