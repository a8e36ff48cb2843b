/*
 * Runs the content server as a child process for the life of one object. The constructor builds
 * the argument list, forks, and reads the port from the first line the child prints into a pipe.
 * If any step fails, port_ stays 0 and running() is false, so callers must ask before they use the
 * port. The child logs its requests to a file in folder_, which Requests() reads afresh on each
 * call.
 */
#include "support/ContentServer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace test_support {

std::string ContentServer::CaFile() { return std::string(TP_CONTENT_SERVER_CERTS) + "/ca.pem"; }
std::string ContentServer::TreeRoot() { return TP_CONTENT_SERVER_TREE; }
std::string ContentServer::MediaRoot() { return TP_CONTENT_SERVER_MEDIA; }

ContentServer::ContentServer(const std::vector<std::string>& faults, int stallSeconds, const std::string& faultsFile) {
  // With no server path the object stays inert: pid_ remains -1, so the destructor has nothing to
  // stop.
  if (std::strlen(TP_CONTENT_SERVER) == 0) return;
  const std::string certs = TP_CONTENT_SERVER_CERTS;
  std::vector<std::string> args = {TP_CONTENT_SERVER,
                                   "--cert",
                                   certs + "/server.pem",
                                   "--key",
                                   certs + "/server.key",
                                   "--root",
                                   TP_CONTENT_SERVER_TREE,
                                   "--media-root",
                                   TP_CONTENT_SERVER_MEDIA,
                                   "--log",
                                   (folder_ / "requests.log").string(),
                                   "--stall-seconds",
                                   std::to_string(stallSeconds)};
  if (!faultsFile.empty()) {
    args.push_back("--faults");
    args.push_back(faultsFile);
  }
  for (const auto& f : faults) {
    args.push_back("--fault");
    args.push_back(f);
  }
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // A test that dies takes its server with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // These pointers lead into the strings of args, which must stay unchanged until execv; the
    // closing null ends the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  // Without this the parent would itself hold the write end open, and a child that died early
  // would never show as end of file.
  close(out[1]);
  // The first line says where it listens; end of file means it did not start.
  FILE* in = fdopen(out[0], "r");
  char line[128] = {};
  if (in && fgets(line, sizeof line, in)) std::sscanf(line, "listening on %d", &port_);
  if (in) fclose(in);
  else close(out[0]);
}

ContentServer::~ContentServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Reaps the child, so it is gone before folder_, destroyed after this body, removes the log.
  waitpid(pid_, &status, 0);
}

std::vector<ContentServer::Request> ContentServer::Requests() const {
  std::vector<Request> all;
  std::ifstream in(folder_ / "requests.log");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Request r;
    // A line is host, tab, path, tab, then status and byte count separated by whitespace.
    std::getline(fields, r.host, '\t');
    std::getline(fields, r.path, '\t');
    fields >> r.status >> r.bytes;
    all.push_back(r);
  }
  return all;
}

}  // namespace test_support
