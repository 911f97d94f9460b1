/*
 * Runs HTTP transfers on libcurl's multi interface without blocking, moved along once per frame.
 * Web::Send creates a shared transfer record and hands it to the engine's WebModule, which checks
 * the address and starts it; the awaiting routine sleeps until the record's `done` flag is set.
 * Poll drives curl, fills in the response and retires finished transfers. The record's reference
 * count also tells the module whether anyone still waits.
 */
#include "engine/web/web.h"

#include <curl/curl.h>

#include <mutex>

namespace zen {

namespace {

// Largest response body kept, 1 MiB.
constexpr size_t kMaxBody = 1 << 20;
constexpr const char* kNotUsable = "not sent: plain http is used only to this machine";

std::string WithScheme(std::string_view url) {
  // An address without a scheme is taken as https.
  return url.find("://") == std::string_view::npos ? "https://" + std::string(url) : std::string(url);
}

bool LoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // 127.0.0.0/8 written as four decimal parts.
  int parts = 0;
  size_t from = 0;
  for (;;) {
    const size_t dot = host.find('.', from);
    const std::string_view part = host.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
    // Digits only and at most three of them, so the std::stoi below can neither throw nor
    // overflow.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (parts == 0 && part != "127") return false;
    if (std::stoi(std::string(part)) > 255) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  // Short forms such as 127.1 are refused, as they have fewer than four parts.
  return parts == 4;
}

// One running transfer. curl keeps raw pointers to this object and its error buffer, so it is held
// by unique_ptr and keeps its address when the list grows or shifts.
struct Active {
  std::shared_ptr<detail::WebTransfer> transfer;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* a = static_cast<Active*>(user);
  size_t n = size * count;
  // The block that would pass the limit is dropped whole; what was collected before it stays in
  // the body.
  if (a->transfer->response.body.size() + n > kMaxBody) {
    a->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  a->transfer->response.body.append(data, n);
  return n;
}

// Owns the multi handle and the running transfers of one engine; polled at
// the start of every frame.
class WebModule : public EngineModule {
 public:
  WebModule() {
    // curl's global setup is wanted once per process, however many modules are created.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
  }
  ~WebModule() override {
    // The easy handles must leave the multi handle before it is cleaned up, and waiting routines
    // must see `done`.
    for (auto& a : active_) Finish(*a, "the engine stopped");
    curl_multi_cleanup(multi_);
  }

  void Start(std::shared_ptr<detail::WebTransfer> t) {
    auto a = std::make_unique<Active>();
    a->transfer = std::move(t);
    const WebRequest& r = a->transfer->request;
    const std::string url = WithScheme(r.url);
    if (!Web::UsableUrl(url)) {
      a->transfer->response.error = kNotUsable;
      // A refused transfer is complete at once and never enters the active list; the caller reads
      // the reason from the response.
      a->transfer->done = true;
      return;
    }
    CURL* e = curl_easy_init();
    if (!e) {
      a->transfer->response.error = "no transfer handle";
      a->transfer->done = true;
      return;
    }
    a->easy = e;
    // curl copies string options, so the local `url` may go out of scope.
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The address check covers only the first URL, so redirects are not followed; a 3xx answer is
    // handed back as it is.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // The library's defaults, said out loud: a server must prove who it is.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    // curl reads a timeout of 0 as no limit, so the value is held to at least 0.1 s, or 100 ms.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.1f, r.timeoutSeconds) * 1000));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
    for (const std::string& h : r.headers) a->headers = curl_slist_append(a->headers, h.c_str());
    // curl does not copy this list; it has to live until Finish frees it.
    if (a->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, a->headers);
    if (r.connectOnly) {
      // Connects and stops without sending a request, going past any proxy. The request's own
      // timeout replaces the 5 second connect limit set above.
      curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
      curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(0.1f, r.timeoutSeconds) * 1000));
    } else if (r.method == "POST") {
      // The size must be set before the copying option, which then copies that many bytes,
      // embedded zeros included.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    }
    curl_multi_add_handle(multi_, e);
    active_.push_back(std::move(a));
  }

  size_t Pending() const { return active_.size(); }

  void PreInput() override { Poll(); }

  void Poll() {
    // Nobody waits for a transfer whose routine has ended: drop it.
    for (size_t i = 0; i < active_.size();) {
      // A count of 1 means only this list still holds the record. After the erase the next entry
      // moves into slot i, so i stays put.
      if (active_[i]->transfer.use_count() == 1) {
        Finish(*active_[i], "dropped");
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Active* a = nullptr;
      // Gets back the Active stored with CURLOPT_PRIVATE.
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&a));
      if (!a) continue;
      WebResponse& res = a->transfer->response;
      long status = 0;
      curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &status);
      res.status = static_cast<int>(status);
      if (m->data.result != CURLE_OK) {
        // The size limit is checked first because curl itself would report just a write error.
        // Otherwise curl's detailed text is preferred to its general one.
        res.error = a->tooLarge ? "the response is too large" : (a->errorText[0] ? a->errorText : curl_easy_strerror(m->data.result));
        if (!a->tooLarge) res.body.clear();
      } else if (status >= 400) {
        // The body is kept here, so the caller can read what the server said about the error.
        res.error = "HTTP " + std::to_string(status);
      }
      for (size_t i = 0; i < active_.size(); ++i)
        if (active_[i].get() == a) {
          // Frees the easy handle, after which `m` may no longer be used; everything needed from
          // it has been read by now.
          Finish(*a, nullptr);
          active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
    }
  }

 private:
  // Ends a transfer however it went: the handle leaves the multi before its cleanup, and the
  // headers go after the handle that used them. An error already recorded is not overwritten, and
  // `done` comes last, when the response is complete.
  void Finish(Active& a, const char* error) {
    if (a.easy) {
      curl_multi_remove_handle(multi_, a.easy);
      curl_easy_cleanup(a.easy);
      a.easy = nullptr;
    }
    curl_slist_free_all(a.headers);
    a.headers = nullptr;
    if (error && a.transfer->response.error.empty()) a.transfer->response.error = error;
    a.transfer->done = true;
  }

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Active>> active_;
};

WebModule& Module() {
  Engine& engine = Engine::Get();
  // The module is created at the first request in an engine.
  if (auto* m = engine.GetModule<WebModule>()) return *m;
  return *engine.AddModule(std::make_unique<WebModule>());
}

}  // namespace

void WebAwaiter::await_suspend(Routine::Handle h) const {
  auto t = transfer_;
  // The condition holds its own reference to the record, which keeps Poll from dropping the
  // transfer while the routine waits.
  Suspend(h, detail::WaitKind::Until, 0, [t] { return t->done; });
}

WebAwaiter Web::Get(std::string url) {
  WebRequest r;
  r.url = std::move(url);
  return Send(std::move(r));
}

WebAwaiter Web::Send(WebRequest request) {
  auto t = std::make_shared<detail::WebTransfer>();
  t->request = std::move(request);
  Module().Start(t);
  return WebAwaiter(t);
}

std::string Web::Escape(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes from 128 up give valid digit indexes. A space becomes %20, and a two-byte
  // UTF-8 letter becomes two escapes.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

bool Web::UsableUrl(std::string_view text) {
  CURLU* u = curl_url();
  if (!u) return false;
  const std::string url = WithScheme(text);
  bool usable = false;
  char* scheme = nullptr;
  char* host = nullptr;
  // curl's own parser splits the address, so the check sees the same host as the transfer will.
  // Any failed step leaves `usable` false, and curl_free accepts the pointers still null.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string_view s = scheme;
    usable = s == "https" || (s == "http" && LoopbackHost(host));
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return usable;
}

size_t Web::Pending() {
  // Looks the module up without creating it, so asking has no side effect.
  auto* m = Engine::Get().GetModule<WebModule>();
  return m ? m->Pending() : 0;
}

}  // namespace zen
