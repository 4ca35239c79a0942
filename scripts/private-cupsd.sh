#!/usr/bin/env bash
# A private CUPS scheduler for the printing tests: its configuration, spool,
# logs and the PDF files its queue writes all live in one folder.
#
#   private-cupsd.sh start FOLDER   starts it; prints the server (host:port)
#                                   for CUPS_SERVER; adds the cups-pdf queue
#                                   "velmora-pdf" as the default destination
#   private-cupsd.sh queue FOLDER   adds the queue again (default destination)
#   private-cupsd.sh noqueue FOLDER removes the queue: no default destination
#   private-cupsd.sh stop FOLDER    stops it and removes what it put outside
#
# The PDF files land in FOLDER/out; FOLDER/log/page_log tells the pages of
# each job with its copies.  Exits 2 with the reason on stderr when the
# scheduler cannot run here.
set -euo pipefail

action="${1:-}"
folder="${2:-}"
[ -n "$action" ] && [ -n "$folder" ] || {
  echo "usage: $0 start|queue|noqueue|stop FOLDER" >&2
  exit 64
}
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
id="velmora-$(basename "$folder" | tr -c 'A-Za-z0-9_-' '_' | head -c 40)"
# cups-pdf reads the configuration of a queue from the system's CUPS folder,
# named after the queue's device.
pdfconf="/etc/cups/cups-pdf-${id}.conf"
queue=velmora-pdf

cannot() {
  echo "private cupsd: $*" >&2
  exit 2
}

server() { cat "$folder/server"; }

add_queue() {
  CUPS_SERVER="$(server)" lpadmin -p "$queue" -E -v "cups-pdf:/${id}" \
    -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
  # The queue takes PostScript: Poppler's cairo renderer makes it with fonts
  # whose text survives into the PDF (the other renderers lose it).
  CUPS_SERVER="$(server)" lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
  CUPS_SERVER="$(server)" lpadmin -d "$queue"
}

case "$action" in
  start)
    command -v cupsd >/dev/null || [ -x /usr/sbin/cupsd ] || cannot "cupsd is not installed"
    [ -x /usr/lib/cups/backend/cups-pdf ] || cannot "the cups-pdf backend is not installed"
    [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] || cannot "the cups-pdf driver is missing"
    command -v lpadmin >/dev/null || cannot "lpadmin is not installed"
    command -v ss >/dev/null || cannot "ss (iproute2) is not installed"
    [ "$(id -u)" -eq 0 ] || cannot "the cups-pdf backend runs only for a scheduler started as root"
    [ -w /etc/cups ] || cannot "/etc/cups is not writable"
    cupsd="$(command -v cupsd || echo /usr/sbin/cupsd)"
    chmod 755 "$folder"
    mkdir -p "$folder/spool/tmp" "$folder/cache" "$folder/state" "$folder/log" "$folder/out"
    chmod 1777 "$folder/out"
    cat >"$folder/cups-files.conf" <<EOF
ServerRoot $folder
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $folder/log/error_log
AccessLog $folder/log/access_log
PageLog $folder/log/page_log
EOF
    cat >"$pdfconf" <<EOF
Out $folder/out
AnonDirName $folder/out
Spool $folder/spool/cups-pdf
Log $folder/log
Grp root
EOF
    echo "$pdfconf" >"$folder/pdfconf"
    # A free port is chosen, then bound by the scheduler: another program may
    # take it in between.  The scheduler then runs without a listener while
    # the other answers on the port, so the port counts only once the
    # scheduler itself listens on it; otherwise it starts again on another.
    for _ in $(seq 1 10); do
      port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
      cat >"$folder/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
LogLevel warn
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
      echo "127.0.0.1:$port" >"$folder/server"
      rm -f "$folder/log/error_log"
      setsid "$cupsd" -f -c "$folder/cupsd.conf" -s "$folder/cups-files.conf" \
        >"$folder/log/cupsd.out" 2>&1 </dev/null &
      echo $! >"$folder/pid"
      listening=""
      for _ in $(seq 1 100); do
        kill -0 "$(cat "$folder/pid")" 2>/dev/null ||
          cannot "cupsd ended at once: $(tail -3 "$folder/log/cupsd.out" "$folder/log/error_log" 2>/dev/null | tr '\n' ' ')"
        listeners="$(ss -Hltnp "sport = :$port" 2>/dev/null || true)"
        case "$listeners" in
          *"pid=$(cat "$folder/pid"),"*)
            listening=yes
            break
            ;;
        esac
        grep -qs "Unable to open listen socket" "$folder/log/error_log" && break
        sleep 0.1
      done
      [ -n "$listening" ] && break
      kill "$(cat "$folder/pid")" 2>/dev/null || true
      wait "$(cat "$folder/pid")" 2>/dev/null || true
      rm -f "$folder/pid"
    done
    [ -n "$listening" ] || cannot "cupsd found no free port to listen on"
    for _ in $(seq 1 100); do
      if CUPS_SERVER="$(server)" lpstat -r >/dev/null 2>&1; then break; fi
      sleep 0.1
    done
    CUPS_SERVER="$(server)" lpstat -r >/dev/null 2>&1 || cannot "cupsd does not answer"
    add_queue || cannot "the cups-pdf queue cannot be added"
    server
    ;;
  queue) add_queue ;;
  noqueue) CUPS_SERVER="$(server)" lpadmin -x "$queue" ;;
  stop)
    if [ -f "$folder/pid" ]; then
      pid="$(cat "$folder/pid")"
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null || true
      rm -f "$folder/pid"
    fi
    if [ -f "$folder/pdfconf" ]; then
      rm -f "$(cat "$folder/pdfconf")"
      rm -f "$folder/pdfconf"
    fi
    ;;
  *) cannot "unknown action $action" ;;
esac
