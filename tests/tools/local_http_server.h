#pragma once
// A small HTTP/1.1 server on 127.0.0.1 inside the test, for replies the shared test server
// cannot give: bytes made by the build, and bodies cut off before their Content-Length.
#include <winsock2.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  // Successive requests of `path` get these replies in turn; the last one then repeats.
  void Set(const std::string& path, std::vector<Reply> replies);
  // How many requests of `path` came so far.
  int Requests(const std::string& path);
  int Port() const { return port_; }
  std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void Serve();
  void Answer(SOCKET client);

  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::vector<Reply>> replies_;
  std::map<std::string, int> requests_;
  std::thread thread_;
};

}  // namespace testing_support
