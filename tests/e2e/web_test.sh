#!/usr/bin/env bash
# The web commands against a server of the test's own on 127.0.0.1 (web/http_server.py), which
# answers each path as the test chose and logs every request. "Web Tour" (built by vntbuild)
# runs the cases in its start script and writes what came of each to results.txt; then its one
# page downloads slowly with the progress on its bar while the test watches, aborts from
# another button, stops on a target that cannot be made, and closes during a download. The
# https cases go to the same server over TLS, its certificate authority trusted in the prefix
# for the run.
source "$(dirname "$0")/lib.sh"
server_pid=""
win() { printf 'Z:%s' "${1//\//\\}"; }
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ -f "$work/ca.pem" ] && wine "$win32/trustcert.exe" --remove "$(win "$work/ca.pem")" >/dev/null 2>&1
  e2e_cleanup
}
trap cleanup EXIT

# --- The server, its certificate signed by an authority of the run's own. Wine matches a host
# against the certificate's DNS names only, so the address stands there as a name too.
(
  cd "$work"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -sha256 -subj "/CN=Vantry Test Authority" \
    -keyout ca.key -out ca.pem -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign"
  openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=127.0.0.1" -keyout server.key -out server.csr
  printf 'basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:127.0.0.1\n' >server.ext
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -sha256 \
    -extfile server.ext -out server.pem
) >/dev/null 2>&1
python3 "$root/tests/e2e/web/http_server.py" --ports-file "$work/ports" --log "$work/requests.log" \
  --cert "$work/server.pem" --key "$work/server.key" 2>>"$err" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/ports" ] && break; sleep 0.1; done
read -r http_port https_port <"$work/ports"
H="http://127.0.0.1:$http_port" S="https://127.0.0.1:$https_port"
wine "$win32/trustcert.exe" "$(win "$work/ca.pem")" >>"$err" 2>&1 || fail "the test authority could not be trusted"

# --- Web Tour.
src="$work/tour"
mkdir -p "$src"
cat >"$src/start.vns" <<EOF
FileOpen "%Status%", "%SourceDir%\\\\results.txt", "0"
AbortDownload
CheckConnection "%Online%"
FileWriteLine "check=%Online%"
GetUrlText "%T%", "$H/check"
FileWriteLine "text=%T%"
AssignVariable "%T%", "before"
GetUrlText "%T%", "$H/missing"
FileWriteLine "missing=[%T%]"
GetUrlText "%T%", "$H/with space.txt"
FileWriteLine "spaced=%T%"
GetUrlText "%T%", "http://user:secret@127.0.0.1:$http_port/auth"
FileWriteLine "auth=%T%"
GetUrlText "%T%", "$H/auth"
FileWriteLine "unauthorised=[%T%]"
GetUrlText "%T%", "$H/relative"
FileWriteLine "relative=%T%"
GetUrlText "%T%", "$H/loop"
FileWriteLine "loop=[%T%]"
GetUrlText "%T%", "$H/garbage"
FileWriteLine "garbage=[%T%]"
GetUrlText "%T%", "$S/text"
FileWriteLine "tls=%T%"
PostData "$H/redirect-post", "name=Joe&serial=123"
PostData "$H/echo", ""
PostData "$H/endless", "x"
GetUrlText "%T%", "$H/endless"
FileWriteLine "endless=[%T%]"
EOF
n=0
download() {  # address: into d<n>.bin, then its existence and size into the results
  n=$((n + 1))
  cat >>"$src/start.vns" <<EOF
DownloadFile "$1", "%SourceDir%\\\\d$n.bin"
QueryFileInfo "%E%", "%SourceDir%\\\\d$n.bin", "EXISTENCE"
QueryFileInfo "%S%", "%SourceDir%\\\\d$n.bin", "SIZE"
FileWriteLine "d$n=%E% %S%"
EOF
}
download "$H/file/300000"; download "$H/nolength/70000"; download "$H/empty"; download "$H/zero-body"
download "$H/missing"; download "$H/cut"; download "$H/garbage"; download "$H/stall"
download "$S/file/5000"; download "$H/to-https"; download "http://127.0.0.1:1/refused"
download "https://localhost:$https_port/file/5000"  # a name the certificate does not carry
download "$S/stall"
printf 'FileClose\nAssignVariable "%%Slow%%", "%s"\n' "$H/slow/1500000" >>"$src/start.vns"
# The first slow download goes over http, the next over https.
cat >"$src/download.vns" <<EOF
DownloadFile "%Slow%", "%SourceDir%\\\\slow.bin"
AssignVariable "%Slow%", "$S/slow/1500000"
QueryFileInfo "%E%", "%SourceDir%\\\\slow.bin", "EXISTENCE"
FileOpen "%Status%", "%SourceDir%\\\\results.txt", "0"
FileWriteLine "slow=%E%"
FileClose
EOF
cat >"$src/bad.vns" <<EOF
DownloadFile "$H/file/10", "%SourceDir%\\\\no such folder\\\\x.bin"
FileOpen "%Status%", "%SourceDir%\\\\results.txt", "0"
FileWriteLine "after the stop"
FileClose
EOF
cat >"$src/web.json" <<EOF
{
  "product": {"name": "Web Tour", "company": "Vantry Tests", "installDir": "%SourceDir%\\\\never"},
  "scripts": {"start": {"file": "start.vns"}},
  "dialogs": [
    {"name": "Web", "title": "Web Tour", "width": 400, "height": 200, "controls": [
      {"kind": "progress", "left": 20, "top": 20, "width": 360, "height": 18},
      {"kind": "button", "left": 20, "top": 60, "width": 80, "height": 23, "caption": "Download",
       "script": {"file": "download.vns"}},
      {"kind": "button", "left": 110, "top": 60, "width": 80, "height": 23, "caption": "Abort",
       "script": "AbortDownload"},
      {"kind": "button", "left": 200, "top": 60, "width": 80, "height": 23, "caption": "Bad",
       "script": {"file": "bad.vns"}},
      {"kind": "button", "left": 290, "top": 60, "width": 80, "height": 23, "caption": "Close",
       "script": "FinishSetup"}
    ]}
  ]
}
EOF
out=$("$host/vntbuild" build "$src/web.json" -o "$work/web-setup.exe" --stub "$win32/vntsetup.exe" 2>&1) ||
  fail "Web Tour does not build: $out"
printf 'old' >"$work/d5.bin"

export VANTRY_CHECK_ADDRESS="$H/check"
out=$(driver start "$(win "$work/web-setup.exe")" /LOG="$(win "$work/setup.log")" -- wait-window --title-contains "Web Tour" 150000)
pid=$(pid_of "$out")
on() { driver attach "$pid" -- wait-window --title-contains "Web Tour" 10000 -- "$@"; }
results=$(tr -d '\r' <"$work/results.txt" 2>/dev/null)
lines() { printf '%s\n' "$results" | grep -E "^($1)=" | paste -sd' '; }
same "CheckConnection reaches the address the environment names; the script goes on after AbortDownload without a download" \
  "$(lines check)" "check=1"
same "GetUrlText: the body; empty after a 404, a refused authorisation, endless redirects, garbage, an endless answer (after which a post to it returned too)" \
  "$(lines 'text|missing|spaced|auth|unauthorised|loop|garbage|endless')" \
  "text=Vantry check missing=[] spaced=spaced auth=welcome unauthorised=[] loop=[] garbage=[] endless=[]"
same "GetUrlText follows a relative redirect, and reads https, byte for byte" "$(lines 'relative|tls')" \
  "relative=Hello from /sub/text tls=Hello from /text"
expect "the text keeps its line break" "$(printf '%s\n' "$results" | grep -A1 '^tls=' | tail -1)" "second line"
same "DownloadFile: kept with all its bytes (with a length, without, none, a length of 0), deleted after a 404, a cut, garbage, a stall; https and a redirect to it; none after a refused connection, from a server whose certificate does not name it, or from a stalled one over https" \
  "$(lines 'd[0-9]+')" "d1=1 300000 d2=1 70000 d3=1 0 d4=1 0 d5=0 0 d6=0 0 d7=0 0 d8=0 0 d9=1 5000 d10=1 5000 d11=0 0 d12=0 0 d13=0 0"
pattern() { python3 -c 'import sys; n = int(sys.argv[1]); sys.stdout.buffer.write((bytes(range(256)) * (n // 256 + 1))[:n])' "$1"; }
cmp -s "$work/d1.bin" <(pattern 300000) && cmp -s "$work/d2.bin" <(pattern 70000) && cmp -s "$work/d9.bin" <(pattern 5000) \
  && pass "the downloaded files hold exactly what the server sent" || fail "a downloaded file differs from what was sent"

# What the server was sent: the request line, the header lines in their order, the body.
requests=$(tr -d '\r' <"$work/requests.log")
request() { printf '%s\n' "$requests" | awk -v first="$1" '$0 == first { on = 1 } on && $0 == "----" { exit } on'; }
same "a GET: its header lines in their order" "$(request 'GET /check HTTP/1.0' | head -5 | paste -sd'|')" \
  "GET /check HTTP/1.0|Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*|User-Agent: Mozilla/3.0 (compatible)|Host: 127.0.0.1:$http_port|"
same "a post: its type, length and body" "$(request 'POST /redirect-post HTTP/1.0' | grep -v '^$' | paste -sd'|')" \
  "POST /redirect-post HTTP/1.0|Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*|Content-Type: application/x-www-form-urlencoded|User-Agent: Mozilla/3.0 (compatible)|Host: 127.0.0.1:$http_port|Content-Length: 19|name=Joe&serial=123"
same "a redirected post is answered with a GET" "$(printf '%s\n' "$requests" | grep -E '^(GET|POST) /(redirect-post|echo) ' | paste -sd',')" \
  "POST /redirect-post HTTP/1.0,GET /echo HTTP/1.0,POST /echo HTTP/1.0"
expect "an empty post is sent with its length 0" "$(request 'POST /echo HTTP/1.0')" "Content-Length: 0"
expect "the address's user and password go as Basic authorisation" "$requests" "Authorization: Basic dXNlcjpzZWNyZXQ="
same "endless redirects end after ten" "$(printf '%s\n' "$requests" | grep -c -x 'GET /loop HTTP/1.0')" 11
log=$(cat "$work/setup.log")
expect "the log tells what became of a request" "$log" "$H/stall failed: No answer in time"
expect "over https too" "$log" "$S/stall failed: No answer in time"
expect "and of a 404" "$log" "/missing failed: Not Found (404)"
# Windows tells a wrong name apart; Wine's TLS fails the handshake.
printf '%s\n' "$log" | grep -q -E "localhost:$https_port/file/5000 failed: (The server's certificate is not trusted|No secure connection could be made)" \
  && pass "a certificate that does not name the server is refused" || fail "the wrong name's request: $(printf '%s\n' "$log" | grep localhost)"
printf '%s' "$log" | grep -q secret && fail "the log shows the address's password" || pass "the log keeps no password"

# --- The page: a slow download shows its share on the bar; Abort, pressed meanwhile, stops it
# and deletes its file; the bar is back at 0.
on() { driver attach "$pid" -- wait-window --title-contains "Web Tour" 10000 -- "$@"; }
bar() { on get name:VN_Web_Progress1 | grep '"type":"control"' | sed -n 's/.*"position":\([0-9]*\),"max":\([0-9]*\).*/\1 \2/p'; }
slow_results() { grep -c '^slow=' "$work/results.txt"; }
on click name:VN_Web_Button1 >/dev/null
for _ in $(seq 50); do read -r position maximum <<<"$(bar)"; [ "${position:-0}" -ge 10 ] && break; sleep 0.2; done
[ "${position:-0}" -ge 10 ] && [ "$position" -lt 100 ] && [ "$maximum" = 100 ] && pass "the bar shows the share received ($position of $maximum)" \
  || fail "the bar during the download: [$position of $maximum]"
on click name:VN_Web_Button2 >/dev/null
for _ in $(seq 50); do [ "$(slow_results)" -ge 1 ] && break; sleep 0.2; done
same "Abort stops the download: its file is gone, the bar is at 0" "$(grep '^slow=' "$work/results.txt" | tr -d '\r')|$([ -e "$work/slow.bin" ] && echo kept)|$(bar)" "slow=0||0 100"

# --- A target that cannot be made stops the script with a message, before anything is asked.
out=$(on click name:VN_Web_Button3 -- wait-msgbox 10000 -- msgbox -- press OK)
expect "a target that cannot be made is reported" "$out" "cannot be created"
grep -q 'after the stop' "$work/results.txt" && fail "the script went on after the stop" || pass "and the script stops there"
same "the server was not asked for it" "$(printf '%s\n' "$requests" | grep -c -x 'GET /file/10 HTTP/1.0')" 0

# --- Closing the setup during a download (over https this time) ends it cleanly: the download
# is given up, its file deleted, the setup ends with 0.
on click name:VN_Web_Button1 >/dev/null
for _ in $(seq 50); do read -r position maximum <<<"$(bar)"; [ "${position:-0}" -ge 5 ] && break; sleep 0.2; done
out=$(on click name:VN_Web_Button4 -- wait-exit 30000)
expect "the setup closed during a download ends with 0" "$out" '"exit":0'
pid=""
same "the https download was given up and its file deleted" \
  "$(slow_results)|$([ -e "$work/slow.bin" ] && echo kept)|$(tr -d '\r' <"$work/requests.log" | grep -E '^GET /slow/' | paste -sd,)" \
  "2||GET /slow/1500000 HTTP/1.0,GET /slow/1500000 HTTP/1.1"
e2e_end
