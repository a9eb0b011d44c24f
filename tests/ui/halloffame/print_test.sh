#!/usr/bin/env bash
# A real print of the hall of fame: starts the CUPS print service with a PDF
# printer as the default, has the window print a known table, and checks that
# one completed job named "SCORES" holds the title and the five places. Then,
# with the printer removed and with the service stopped, the window must say
# "Impossible to print". Needs root (the print service); skips otherwise.
#   print_test.sh <print_probe program>
set -euo pipefail

PROBE=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the print service needs root"
    exit 77
fi
for tool in cupsd lpadmin lpstat ipptool pdftotext; do
    command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# One print test at a time on this machine: they share the print service.
exec 9>/run/lock/kwintessa-print-test.lock
flock -w 900 9

# The program runs with a home and runtime folder of its own, and the PDF
# printer is an instance of its own that writes into the same scratch folder,
# not into the printing user's home.
WORK=$(mktemp -d)
mkdir -p "$WORK/home" "$WORK/PDF"
mkdir -m 700 "$WORK/runtime"
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
# A name no earlier run used: the service keeps the jobs of a removed
# printer, and a process number comes round again.
PRINTER=KwintessaPdf$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
INSTANCE_CONF=/etc/cups/cups-pdf-$PRINTER.conf
CUPSD_PID=""
cleanup() {
    lpadmin -x "$PRINTER" >/dev/null 2>&1 || true
    if [ -n "$CUPSD_PID" ]; then
        kill "$CUPSD_PID" 2>/dev/null || true
        wait "$CUPSD_PID" 2>/dev/null || true
    fi
    rm -f "$INSTANCE_CONF"
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails
# naming WHAT when it has not within SECONDS (generous: a busy machine is slow).
# poll_until SECONDS COMMAND...: the same, false once the time is up.
poll_until() {
    local seconds=$1 began=$SECONDS
    shift
    until "$@"; do
        [ $((SECONDS - began)) -lt "$seconds" ] || return 1
        sleep 0.2
    done
}
wait_until() {
    local seconds=$1 what=$2
    shift 2
    poll_until "$seconds" "$@" || fail "waited $seconds s for $what"
}
scheduler_up() { [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; }

if ! scheduler_up; then
    cupsd -f &
    CUPSD_PID=$!
    wait_until 120 "the print service to start" scheduler_up
fi
# The machine's own settings of the PDF printer, with another output folder.
sed 's|^Out .*|Out '"$WORK/PDF"'|' /etc/cups/cups-pdf.conf >"$INSTANCE_CONF"
lpadmin -p "$PRINTER" -v "cups-pdf:/$PRINTER" -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo
lpadmin -d "$PRINTER"

# A table with a Windows-1252 name; the file is 8-bit text.
printf 'Zo\xe9\r\n254\r\nAnn\r\n100\r\nBob\r\n90\r\nCid\r\n80\r\nDee\r\n70\r\n' \
    >"$WORK/highscore.txt"
# Output files must be newer than the marker, whatever the clock's grain.
touch -d "@$(($(date +%s) - 2))" "$WORK/marker"

export QT_QPA_PLATFORM=offscreen
OUT=$("$PROBE" "$WORK")
echo "$OUT"
if grep -q '^MESSAGE:' <<<"$OUT"; then fail "the print reported a failure"; fi

queue_empty() { [ -z "$(lpstat -o "$PRINTER" 2>/dev/null)" ]; }
wait_until 300 "the print job to leave the queue" queue_empty

cat >"$WORK/jobs.test" <<'TEST'
{
    NAME "completed jobs"
    OPERATION Get-Jobs
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR name requesting-user-name $user
    ATTR keyword which-jobs completed
    ATTR keyword requested-attributes job-id,job-name
    STATUS successful-ok
    DISPLAY job-id
    DISPLAY job-name
}
TEST
# A job can leave the queue a moment before the service lists it as
# completed, most of all on a busy machine: ask until it is listed.
completed_listed() {
    JOBS=$(ipptool -c -d user=root "ipp://localhost/printers/$PRINTER" "$WORK/jobs.test" | tail -n +2 || true)
    [ -n "$JOBS" ]
}
wait_until 120 "the service to list the job as completed" completed_listed
echo "completed jobs (id,name): $JOBS"
[ "$(grep -c . <<<"$JOBS")" -eq 1 ] || fail "expected exactly one completed job, found: $JOBS"
JOB_ID=${JOBS%%,*}
JOB_NAME=${JOBS#*,}

PDF=""
pdf_written() {
    PDF=$(find "$WORK/PDF" -name '*.pdf' -newer "$WORK/marker" 2>/dev/null || true)
    [ -n "$PDF" ]
}
wait_until 120 "the printer's PDF file" pdf_written
[ "$(grep -c . <<<"$PDF")" -eq 1 ] || fail "expected one new PDF, found: $PDF"
# The backend may still be writing the file: read it until it is whole.
EXPECTED="Quintak Hall Of Fame|Zoé 254|Ann 100|Bob 90|Cid 80|Dee 70|"
pdf_whole() {
    TEXT=$(pdftotext "$PDF" - 2>/dev/null | sed 's/[[:space:]]*$//' || true)
    [ "$(grep -v '^$' <<<"$TEXT" | tr '\n' '|')" = "$EXPECTED" ]
}
# Past the deadline the lines are checked one by one below, for a message
# that says which is missing.
poll_until 60 pdf_whole || true
# The service sometimes withholds a finished job's name from an
# unauthenticated query; the document then tells the same: the program names
# the job and the document from the one text, which the PDF keeps as its title.
if [ -z "$JOB_NAME" ]; then
    JOB_NAME=$(pdfinfo "$PDF" 2>/dev/null | sed -n 's/^Title: *(\(.*\))$/\1/p; s/^Title: *\([^(].*\)$/\1/p')
    echo "job name from the PDF's title: $JOB_NAME"
fi
[ "$JOB_NAME" = "SCORES" ] || fail "expected the completed job to be named SCORES, not '$JOB_NAME'"
rm -f "$PDF"
echo "$TEXT"
for line in "Quintak Hall Of Fame" "Zoé 254" "Ann 100" "Bob 90" "Cid 80" "Dee 70"; do
    grep -qxF "$line" <<<"$TEXT" || fail "the PDF lacks the line '$line'"
done
# The title comes first, the places in order.
[ "$(grep -v '^$' <<<"$TEXT" | tr '\n' '|')" = "$EXPECTED" ] ||
    fail "the PDF's lines are not the title and the five places in order"

# No default printer, then no print service at all.
lpadmin -x "$PRINTER"
OUT=$("$PROBE" "$WORK")
[ "$OUT" = "MESSAGE: Impossible to print" ] || fail "without a printer: '$OUT'"
if [ -n "$CUPSD_PID" ]; then
    kill "$CUPSD_PID"
    wait "$CUPSD_PID" 2>/dev/null || true
    CUPSD_PID=""
    OUT=$("$PROBE" "$WORK")
    [ "$OUT" = "MESSAGE: Impossible to print" ] || fail "without the print service: '$OUT'"
fi
echo "PASS"
