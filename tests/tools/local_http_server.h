#pragma once
// A small HTTP/1.1 server on 127.0.0.1 inside the test, for replies the shared test server
// cannot give: bytes made by the build, and bodies cut off before their Content-Length.
#include <winsock2.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    size_t sendOnly = std::string::npos;  // bytes actually sent before the connection drops
  };

  LocalHttpServer();  // listens on a free port
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Unknown paths answer 404.
  void Set(const std::string& path, Reply reply);
  int Port() const { return port_; }
  std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void Serve();
  void Answer(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::thread thread_;
};

}  // namespace testing_support
