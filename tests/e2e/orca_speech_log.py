#!/usr/bin/python3
# Runs Debian's Orca screen reader with its speech turned off, writing every line it would speak
# to a file, one line each. Started this way, and not as /usr/bin/orca, it neither refuses to run
# nor kills anything when the same user runs another Orca elsewhere (another session, another
# test), and it needs no speech server or audio device.
# Usage: orca_speech_log.py LOG_FILE PREFS_DIR [DEBUG_FILE]
import logging
import sys

log_file, prefs_dir = sys.argv[1], sys.argv[2]

from orca import debug  # noqa: E402

# Orca's own trace of every event and decision, for finding out why something was not said.
if len(sys.argv) > 3:
    debug.debugLevel = debug.LEVEL_ALL
    debug.debugFile = open(sys.argv[3], "w", buffering=1)
else:
    debug.debugLevel = debug.LEVEL_OFF

from orca import orca  # noqa: E402

# The speech module logs each utterance to its own logger before it would reach a speech server.
handler = logging.FileHandler(log_file)
handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(handler)

manager = orca.getSettingsManager()
manager.activate(prefs_dir, {"enableSpeech": False, "enableBraille": False, "enableSound": False})
sys.exit(orca.main())
