-- wrk script: the board from the top, twenty entries a page, or one name's
-- entry with its rank when $LOOKUP names it.
local lookup = os.getenv("LOOKUP")
wrk.path = lookup and ("/v1/scores/" .. lookup) or "/v1/scores?offset=0&limit=20"
local pause = tonumber(os.getenv("DELAY_MS") or "")
if pause then
  delay = function() return pause end
end
done = function(summary, latency, requests)
  io.write(string.format("RESULT requests %d  per-second %.0f  p50 %.2f ms  p99 %.2f ms  non-2xx %d  socket-errors %d\n",
    summary.requests, summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, summary.errors.status,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
