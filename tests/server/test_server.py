#!/usr/bin/env python3
"""Scripted test server for the client's wire protocol (127.0.0.1 only).

The command line and the script are described in serverlib/server.py; the
front end it answers in serverlib/roles.py, account.py and faults.py.
"""

import os
import sys

# Nothing a run writes lands in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from serverlib.server import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
