// A real Socket.IO server for the client's tests. It prints its port, and ends with its standard input.
// A generous timeout: under a loaded machine a sanitized client may answer a ping late.
const http = require('http').createServer();
const io = require('socket.io')(http, { pingInterval: 100, pingTimeout: 10000 });

io.on('connection', socket => {
  socket.on('data', (packet, acknowledge) => {
    if (packet.drop) return socket.client.conn.close();
    for (const frame of packet.raw || []) socket.client.conn.write(frame);
    socket.emit('msg', packet);
    if (acknowledge) acknowledge({ got: packet });
  });
  socket.client.conn.on('packet', ({ type }) => type === 'ping' && socket.emit('pinged'));
});

http.listen(0, '127.0.0.1', () => console.log(http.address().port));
process.stdin.on('end', () => process.exit()).resume();
