#!/usr/bin/env python3
"""peak_memory.py LIMIT_MB COMMAND...: runs COMMAND; fails when it fails or its peak memory passes LIMIT_MB."""
import resource
import subprocess
import sys

limit = float(sys.argv[1])
status = subprocess.run(sys.argv[2:]).returncode
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"peak memory MB: {peak:.0f} (limit {limit:.0f})")
if status != 0:
    sys.exit(f"peak_memory: the command exited with {status}")
if peak > limit:
    sys.exit("peak_memory: over the limit")
