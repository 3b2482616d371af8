/*
 * Answers HTTP requests on a loopback port chosen by the system, one connection at a time, from a
 * thread the constructor starts. Set fills the reply list for each path and Answer reads it under
 * the same mutex that guards the request counts. A test can therefore change replies or read
 * counts while the thread runs. Each connection gets exactly one reply and is then closed.
 */
#include "tests/tools/local_http_server.h"

#include <ws2tcpip.h>

#include <algorithm>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  int size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  closesocket(listener_);  // ends accept()
  // Joining after the close lets Serve see INVALID_SOCKET from accept and return.
  thread_.join();
  WSACleanup();
}

void LocalHttpServer::Set(const std::string& path, Reply reply) { Set(path, std::vector<Reply>{std::move(reply)}); }

void LocalHttpServer::Set(const std::string& path, std::vector<Reply> replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(replies);
}

int LocalHttpServer::Requests(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_[path];
}

void LocalHttpServer::Serve() {
  for (;;) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    Answer(client);
    closesocket(client);
  }
}

void LocalHttpServer::Answer(SOCKET client) {
  std::string request;
  char buffer[4096];
  // Reads only up to the blank line that ends the headers, or up to 64 KiB; any request body is
  // ignored.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    int got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
  }
  // "GET /path HTTP/1.1"
  size_t start = request.find(' ') + 1;
  // The path is the text between the first two spaces, so "GET /a.bin HTTP/1.1" gives "/a.bin",
  // with any query string kept.
  std::string path = request.substr(start, request.find(' ', start) - start);
  Reply reply{404, "not found"};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // `seen` is the count before this request, so the first request takes reply 0. With three
    // replies, the fifth request has seen 4 and gets min(4, 2), which is the third reply.
    int seen = requests_[path]++;
    if (auto it = replies_.find(path); it != replies_.end() && !it->second.empty())
      reply = it->second[std::min<size_t>(static_cast<size_t>(seen), it->second.size() - 1)];
  }
  // Content-Length always states the full body size, even when sendOnly cuts the body short, so
  // the client sees a truncated reply.
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : reply.status == 404 ? " Not Found" : " Error") +
                     "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  std::string out = head + reply.body.substr(0, reply.sendOnly);
  for (size_t sent = 0; sent < out.size();) {
    int n = send(client, out.data() + sent, static_cast<int>(out.size() - sent), 0);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
  // Ends the sending side so the client reads end-of-stream before the socket is closed.
  shutdown(client, SD_SEND);
}

}  // namespace testing_support
