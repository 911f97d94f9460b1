#!/usr/bin/env bash
# Load figures of zen-services on loopback, with wrk: score submissions and
# board reads per second and their p99 latency at 50 connections.
#
#   bench/services/load.sh sqlite [SECONDS]       # default 10 s per run
#   bench/services/load.sh redis [SECONDS]        # a Redis server is started for it
#   bench/services/load.sh sqlite soak SECONDS SUBMITS READS
#       about SUBMITS submissions and READS board reads a second for
#       SECONDS, with the service's memory every minute
#
# Everything runs on 127.0.0.1 and stops at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
storage="${1:-sqlite}"
mode="burst"; seconds="${2:-10}"
if [[ "${2:-}" == soak ]]; then mode=soak; seconds="${3:-600}"; submits="${4:-10000}"; reads="${5:-25000}"; fi

work="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

free_port() { local p; while :; do p=$((20000 + RANDOM % 20000)); (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null || { echo $p; return; }; done; }
wait_port() { for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/$1) 2>/dev/null && return 0; sleep 0.05; done; return 1; }

args=(--sqlite "$work/board.sqlite")
if [[ "$storage" == redis ]]; then
  rport=$(free_port)
  redis-server --port "$rport" --bind 127.0.0.1 --save '' --appendonly no --dir "$work" >"$work/redis.log" &
  pids+=($!)
  wait_port "$rport"
  args=(--redis "127.0.0.1:$rport")
fi
port=$(free_port)
code="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
ZEN_SERVICES_PRIVATE_CODE="$code" build/release/zen-services --listen "127.0.0.1:$port" "${args[@]}" \
  --rate-limit 0 --threads 64 --quiet >"$work/service.log" 2>&1 &
service=$!
pids+=($service)
wait_port "$port"
rss() { awk '/VmRSS/ {print $2 " kB"}' "/proc/$service/status"; }

# 400 claimed names, 100 for each of wrk's four threads.
for i in $(seq -w 1 400); do
  token=$(curl -s -X POST -H "Authorization: Bearer $code" -d "{\"name\":\"load$i\"}" "http://127.0.0.1:$port/v1/names" |
    sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p')
  printf 'load%s\t%s\n' "$i" "$token" >>"$work/names.tsv"
done

export NAMES="$work/names.tsv" CODE="$code"
export THREADS=4
url="http://127.0.0.1:$port"
echo "zen-services on $storage, 50 connections, 4 wrk threads, $(nproc) cores (shared)"
if [[ "$mode" == burst ]]; then
  echo "submissions ($seconds s):   $(wrk -t4 -c50 -d"${seconds}s" -s bench/services/submit.lua "$url" | grep RESULT)"
  echo "board reads ($seconds s):   $(wrk -t4 -c50 -d"${seconds}s" -s bench/services/read.lua "$url" | grep RESULT)"
  echo "name look-ups ($seconds s): $(LOOKUP=load200 wrk -t4 -c50 -d"${seconds}s" -s bench/services/read.lua "$url" | grep RESULT)"
  echo "service memory after: $(rss)"
else
  # 25 connections submit and 25 read; each waits between its requests so
  # that together they make about the rates asked for.
  sdelay=$((25 * 1000 / submits)); rdelay=$((25 * 1000 / reads))
  echo "soak: $seconds s, about $submits submissions and $reads board reads a second; memory at start $(rss)"
  THREADS=2 DELAY_MS=$sdelay wrk -t2 -c25 -d"${seconds}s" -s bench/services/submit.lua "$url" >"$work/soak-submit.txt" &
  w1=$!
  DELAY_MS=$rdelay wrk -t2 -c25 -d"${seconds}s" -s bench/services/read.lua "$url" >"$work/soak-read.txt" &
  w2=$!
  for ((t = 60; t < seconds; t += 60)); do sleep 60; echo "  after $t s: memory $(rss)"; done
  wait $w1 $w2
  echo "submissions: $(grep RESULT "$work/soak-submit.txt")"
  echo "board reads: $(grep RESULT "$work/soak-read.txt")"
  echo "memory at the end: $(rss)"
fi
