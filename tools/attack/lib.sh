# The attack families' shared helpers: requests as any client can send them with curl, logins kept by name, and the
# verdict lines. Source it with `source "$ATTACK_LIB"`; tools/attack/run sets what it reads.

# The JSON inside an answer's envelope: six characters, then base64 of the text, deflated when the first is 1.
decode() {
    node -e 'let s = ""; process.stdin.on("data", d => s += d).on("end", () => {
        const body = Buffer.from(s.slice(6), "base64");
        process.stdout.write(s.startsWith("1") ? require("zlib").inflateSync(body) : body);
    })'
}

# post PATH JSON: the answer's JSON, or {"http": STATUS} when there is no game answer.
post() {
    local reply status
    reply=$(curl -sS --max-time 20 -w '\n%{http_code}' -H 'Content-Type: application/json' --data-binary @- \
        "$SERVER_URL$1" <<<"$2") || { echo '{"http": 0}'; return; }
    status=${reply##*$'\n'}
    reply=${reply%$'\n'*}
    if [ "$status" = 200 ]; then decode <<<"$reply"; else echo "{\"http\": $status}"; fi
}

# log_in NAME JSON: a login with these members; later requests of that login go through `as NAME`.
log_in() {
    local answer
    answer=$(post /user/login "$2")
    jq -r '.authToken // empty' <<<"$answer" >"$ATTACK_TMP/$1.token"
    echo 1 >"$ATTACK_TMP/$1.sequence"
    echo "$answer"
}

# guest NAME DEVICE: a guest's login from that device.
guest() {
    log_in "$1" "{\"platform\": \"guest\", \"nationId\": 410, \"deviceId\": \"$2\"}" >/dev/null
}

# as NAME PATH [JSON]: an in-game request of that login, with its token and its next sequence number. A new token in
# the answer (a rename's) is kept for the next.
as() {
    local token sequence answer
    token=$(cat "$ATTACK_TMP/$1.token")
    sequence=$(cat "$ATTACK_TMP/$1.sequence")
    echo $((sequence + 1)) >"$ATTACK_TMP/$1.sequence"
    answer=$(post "$2" "$(jq -c --arg token "$token" --argjson sequence "$sequence" \
        '. + {authToken: $token, sequenceId: $sequence}' <<<"${3:-{\}}")")
    token=$(jq -r '.authToken // empty' <<<"$answer")
    [ -z "$token" ] || echo "$token" >"$ATTACK_TMP/$1.token"
    echo "$answer"
}

# account_id NAME: the account that the login belongs to.
account_id() {
    as "$1" /user/load | jq -r .id
}

# The key that settings.ini once carried in every copy of the game; an installation's own key is another.
SHIPPED_KEY=3251980935723e0799af82c46c98ae36

# signed TEXT [KEY]: the HMAC-SHA256 of the text in hexadecimal, with the platform's key unless another is given.
signed() {
    printf '%s' "$1" | openssl dgst -sha256 -hmac "${2:-$PLATFORM_SIGNING_KEY}" -r | cut -d' ' -f1
}

# proof PLATFORM USER: what the platform's sign-in hands an honest player.
proof() {
    signed "$(printf 'identity\n%s\n%s' "$1" "$2")"
}

# receipt ORDER PRODUCT ACCOUNT: what the platform's store hands an honest buyer.
receipt() {
    echo "$1.$(signed "$(printf 'receipt\n%s\n%s\n%s' "$1" "$2" "$3")")"
}

error_of() {
    jq -r '.error.name // empty' <<<"$1"
}

# verdict NAME OK [WHAT]: one line for the attack.
verdict() {
    if [ "$2" = true ]; then echo "held $1"; else echo "NOT HELD $1: ${3:-}" | cut -c1-300; fi
}

# refused NAME EXPECTED ANSWER: held when the answer is that game error.
refused() {
    local error
    error=$(error_of "$3")
    [ "$error" = "$2" ] && verdict "$1" true || verdict "$1" false "expected $2, got ${3}"
}

# unchanged NAME BEFORE AFTER: held when the two are the same.
unchanged() {
    [ "$2" = "$3" ] && verdict "$1" true || verdict "$1" false "was $2, is now $3"
}

# own_server [OPTIONS...]: points this family at a server of its own, started with these options on a free port and
# a database in ATTACK_TMP, and stopped when the family ends.
own_server() {
    "$SERVER_PROGRAM" --port 0 --database "$ATTACK_TMP/own.db" "$@" >"$ATTACK_TMP/own.out" 2>&1 &
    OWN_SERVER_PID=$!
    trap 'kill "$OWN_SERVER_PID" 2>/dev/null || true; wait "$OWN_SERVER_PID" 2>/dev/null || true' EXIT
    SERVER_URL=
    for _ in $(seq 100); do
        SERVER_URL=$(sed -n 's/^Serving at \([^;]*\);.*/\1/p' "$ATTACK_TMP/own.out")
        [ -z "$SERVER_URL" ] || return 0
        sleep 0.1
    done
    echo "The family's own server did not start: $(cat "$ATTACK_TMP/own.out")" >&2
    return 1
}
