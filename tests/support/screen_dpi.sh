# Sourced (bash): the screen DPI of a Wine prefix. Wine takes it from the prefix's
# HKCU\Control Panel\Desktop\LogPixels when a process starts, and a session's desktop process keeps
# what it read, so each change ends the session (wineserver -w: wait for it to end).
#   wine_run=.../scripts/wine-run; WINEPREFIX set
#   remember_screen_dpi; set_screen_dpi 192; ...; restore_screen_dpi
screen_dpi_key='HKCU\Control Panel\Desktop'
wineserver=/usr/lib/wine/wineserver

remember_screen_dpi() {
  "$wineserver" -w
  previous_screen_dpi=$("$wine_run" reg query "$screen_dpi_key" /v LogPixels 2>/dev/null |
                          tr -d '\r' | awk '$1 == "LogPixels" { print $3 }') || true
}

set_screen_dpi() {
  "$wine_run" reg add "$screen_dpi_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$wineserver" -w
}

restore_screen_dpi() {
  if [ -n "${previous_screen_dpi:-}" ]; then
    "$wine_run" reg add "$screen_dpi_key" /v LogPixels /t REG_DWORD /d "$((previous_screen_dpi))" \
      /f >/dev/null
  else
    "$wine_run" reg delete "$screen_dpi_key" /v LogPixels /f >/dev/null 2>&1 || true
  fi
  "$wineserver" -w
}
