-- wrk script: score submissions. The claimed names and their tokens come
-- from the file named by $NAMES ("name<TAB>token" a line), the private code
-- from $CODE, wrk's thread count from $THREADS. Each thread takes its own
-- share of the names and raises their scores in turn, so that every
-- submission is a new best (the write path every time). $DELAY_MS, when
-- set, makes each connection wait that long between requests (the soak).
local names, tokens = {}, {}
for line in io.lines(os.getenv("NAMES")) do
  local n, t = line:match("^(.-)\t(.*)$")
  names[#names + 1] = n
  tokens[#tokens + 1] = t
end
local code = os.getenv("CODE")
local threads = tonumber(os.getenv("THREADS"))
local pause = tonumber(os.getenv("DELAY_MS") or "")

local count = 0
setup = function(thread)
  thread:set("id", count)
  count = count + 1
end

local n = 0
request = function()
  n = n + 1
  local share = math.floor(#names / threads)
  local i = id * share + (n % share) + 1
  local body = string.format('{"name":"%s","score":%d,"token":"%s"}', names[i], n, tokens[i])
  return wrk.format("POST", "/v1/scores",
    {["Content-Type"] = "application/json", ["Authorization"] = "Bearer " .. code}, body)
end

if pause then
  delay = function() return pause end
end

done = function(summary, latency, requests)
  io.write(string.format("RESULT requests %d  per-second %.0f  p50 %.2f ms  p99 %.2f ms  non-2xx %d  socket-errors %d\n",
    summary.requests, summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, summary.errors.status,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
