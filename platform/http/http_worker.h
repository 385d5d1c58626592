#pragma once
// The thread that runs the requests over libcurl. Only platform/http sees it.
// It takes requests through Submit and gives finished ones back through
// TakeFinished; both are safe from the main thread while it runs. Destroying
// it stops the transfers still going and joins the thread at once.

#include <memory>
#include <vector>

#include "platform/http/http_get.h"

namespace rs::detail {

class HttpWorker {
  public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;

    void Submit(std::shared_ptr<HttpExchange> exchange);
    std::vector<std::shared_ptr<HttpExchange>> TakeFinished();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs::detail
