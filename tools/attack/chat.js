// The chat families' shared helpers, for node with its WebSocket: `const chat = require(process.env.ATTACK_CHAT)`.
// tools/attack/run sets ATTACK_CHAT and SERVER_URL.
const base = process.env.SERVER_URL;
const socketUrl = base.replace(/^http/, "ws") + "/socket.io/?EIO=3&transport=websocket";

const kPingInterval = 20000;

const sleep = ms => new Promise(done => setTimeout(done, ms));

// One line for the attack, as lib.sh's `verdict` prints it.
const report = (name, held, detail) => console.log(held ? `held ${name}` : `NOT HELD ${name}: ${detail}`);

// A game request: its answer's JSON, or {http: STATUS} when there is no game answer.
async function post(path, body, timeout = 20000) {
    try {
        const reply = await fetch(base + path, {method: "POST", body: JSON.stringify(body),
                                                headers: {"Content-Type": "application/json"},
                                                signal: AbortSignal.timeout(timeout)});
        const text = await reply.text();
        if (reply.status !== 200)
            return {http: reply.status};
        const bytes = Buffer.from(text.slice(6), "base64");
        return JSON.parse((text[0] === "1" ? require("zlib").inflateSync(bytes) : bytes).toString());
    } catch {
        return {http: 0};
    }
}

// A new guest's login token, from a device of its own.
async function guestToken() {
    const device = require("crypto").randomBytes(16).toString("hex");
    const answer = await post("/user/login", {platform: "guest", deviceId: device, nationId: 410});
    return answer.authToken || "";
}

// A chat connection that logs in with the token as the game does: `in` tells whether the login was taken (false
// also when the socket was refused or closed first), `heard` the lines that reached it, `closed` whether the server
// has ended it since. `say` sends a line to the public channel. A game logs in `loginDelay` ms after the socket opens.
function connect(token, timeout = 10000, loginDelay = 0) {
    return new Promise(resolve => {
        const socket = new WebSocket(socketUrl);
        const client = {socket, in: false, heard: [], closed: false,
            send: (packet, ack = "") => {
                if (socket.readyState === 1)
                    socket.send("42" + ack + JSON.stringify(["data", packet]));
            },
            say: msg => client.send({type: 4, msg, channelType: 3}),
            close: () => socket.close()};
        let answered = false;
        const answer = taken => {
            if (answered)
                return;
            answered = true;
            client.in = taken;
            resolve(client);
        };
        const giveUp = setTimeout(() => answer(false), timeout);
        // As a client pings, so that the server keeps the link.
        const pinging = setInterval(() => socket.readyState === 1 && socket.send("2"), kPingInterval);
        socket.onmessage = event => {
            const frame = String(event.data);
            if (frame === "40")
                setTimeout(() => client.send({type: 1, authToken: token, lastChannel: 900, clanId: 0}, 1), loginDelay);
            else if (frame.startsWith("431")) {
                clearTimeout(giveUp);
                answer(JSON.parse(frame.slice(3))[0].result === true);
            } else if (frame.startsWith("42")) {
                const [name, message] = JSON.parse(frame.slice(2));
                if (name === "msg")
                    client.heard.push(message);
            } else if (frame === "2")
                socket.send("3");
        };
        // A refused upgrade tells only of an error.
        socket.onclose = socket.onerror = () => {
            client.closed = true;
            clearInterval(pinging);
            clearTimeout(giveUp);
            answer(false);
        };
    });
}

// Whether the client has heard a public line with this text.
const heardLine = (client, text) => client.heard.some(message => message.msg === text);

// Runs `make` for 0 .. count - 1, `width` at a time, and gives the results in order.
async function inBatches(count, width, make) {
    const results = [];
    for (let first = 0; first < count; first += width) {
        const batch = [];
        for (let index = first; index < Math.min(count, first + width); ++index)
            batch.push(make(index));
        results.push(...await Promise.all(batch));
    }
    return results;
}

module.exports = {sleep, report, post, guestToken, connect, heardLine, inBatches};
