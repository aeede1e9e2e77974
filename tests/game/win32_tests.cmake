# The Win32 shell and Karuvo.exe, driven by window messages under Wine on a virtual X server.
