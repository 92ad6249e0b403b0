/*
 * Stores the leaderboard and the analytics events in Redis. A sorted set ranks the player ids, one
 * hash per player holds the name, avatar and country, and a capped stream holds the events. A
 * store call borrows a Connection through a Lease, queues commands with Append and reads the
 * replies in the same order. Failures surface as StoreError, and the connection in use is then
 * closed instead of going back to the pool.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>

#include <hiredis/hiredis.h>

#include "server/store.h"

namespace server {

namespace {

using ReplyPtr = std::unique_ptr<redisReply, void (*)(void*)>;

// A ranking score that orders by level, then by who reached it first:
// level * 2^32 + (2^32 - 1 - seconds). Levels stay below 2^21, so the score
// is an exact integer in a double.
double RankScore(int level, std::int64_t nowSeconds) {
    // Level 3 at second 100 gives 3 * 4294967296 + 4294967195 = 17179869083. The time part stays
    // below 2^32, so it never spills into the level, and an earlier second gives a higher score.
    // The clamp keeps that true for times outside the range.
    constexpr std::int64_t kSpan = std::int64_t{1} << 32;
    const std::int64_t seconds = std::clamp<std::int64_t>(nowSeconds, 0, kSpan - 1);
    return static_cast<double>(static_cast<std::int64_t>(level) * kSpan + (kSpan - 1 - seconds));
}

// Undoes RankScore by dropping the low 32 bits, which hold the time: 17179869083 gives back 3.
int LevelOfScore(double score) { return static_cast<int>(static_cast<std::int64_t>(score) >> 32); }

// A connection to Redis; commands go out as argument vectors, so no value
// is ever read as part of a command.
class Connection {
public:
    Connection(const std::string& host, int port) {
        // Two seconds to connect; the later redisSetTimeout allows five seconds for reads and
        // writes, so a silent server cannot hold a request thread forever.
        const timeval timeout{2, 0};
        m_Ctx = redisConnectWithTimeout(host.c_str(), port, timeout);
        if (!m_Ctx) throw StoreError("cannot reach redis: out of memory");
        if (m_Ctx->err) {
            // The message lives inside the context, so it is copied before redisFree. The context
            // is freed by hand because the destructor does not run when a constructor throws.
            const std::string why = m_Ctx->errstr;
            redisFree(m_Ctx);
            throw StoreError("cannot reach redis at " + host + ":" + std::to_string(port) + ": " + why);
        }
        redisSetTimeout(m_Ctx, timeval{5, 0});
    }
    ~Connection() { redisFree(m_Ctx); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Broken() const { return m_Ctx->err != 0; }

    // Only queues the command in hiredis's output buffer; it is sent when Reply next has to wait
    // for an answer. Every Append needs exactly one matching Reply, or later replies would be
    // paired with the wrong commands. The explicit lengths let values contain spaces or zero
    // bytes.
    void Append(const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        if (redisAppendCommandArgv(m_Ctx, static_cast<int>(args.size()), argv.data(), lengths.data()) != REDIS_OK)
            throw StoreError(std::string("redis: ") + m_Ctx->errstr);
    }
    ReplyPtr Reply() {
        void* raw = nullptr;
        if (redisGetReply(m_Ctx, &raw) != REDIS_OK || !raw) throw StoreError(std::string("redis: ") + m_Ctx->errstr);
        // Ownership is taken before the type check, so an error reply is freed as well when the
        // throw leaves this method.
        ReplyPtr reply(static_cast<redisReply*>(raw), freeReplyObject);
        if (reply->type == REDIS_REPLY_ERROR) throw StoreError("redis: " + std::string(reply->str, reply->len));
        return reply;
    }
    // The replies of MULTI, each queued command and EXEC; an error inside
    // the transaction counts as a failure too.
    void Transaction(std::size_t queued) {
        // For two queued commands this reads three replies, the OK of MULTI and two QUEUED, and
        // then the array of EXEC. Errors raised while executing sit inside that array, where the
        // check in Reply does not see them.
        for (std::size_t i = 0; i <= queued; ++i) Reply();
        ReplyPtr results = Reply();
        if (results->type != REDIS_REPLY_ARRAY) throw StoreError("redis: transaction aborted");
        for (std::size_t i = 0; i < results->elements; ++i)
            if (results->element[i]->type == REDIS_REPLY_ERROR)
                throw StoreError("redis: " + std::string(results->element[i]->str, results->element[i]->len));
    }
    ReplyPtr Command(const std::vector<std::string>& args) {
        Append(args);
        return Reply();
    }

private:
    redisContext* m_Ctx = nullptr;
};

// Gives an empty string for a null pointer, a nil reply or another type, so a hash field that does
// not exist reads as empty text.
std::string Str(const redisReply* r) {
    return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS) ? std::string(r->str, r->len)
                                                                                 : std::string();
}

class RedisStore final : public IStore {
public:
    RedisStore(std::string host, int port, const StoreSettings& settings, const std::string& prefix)
        : m_Host(std::move(host)),
          m_Port(port),
          m_Settings(settings),
          m_Ranking(prefix + "lb"),
          m_PlayerPrefix(prefix + "player:"),
          m_Events(prefix + "events") {
        // Fails here, at start-up, when Redis is not there.
        Lease lease(*this);
        lease->Command({"PING"});
    }

    // MULTI makes the profile and the ranking change together. HSET overwrites the profile on
    // every upload, even when ZADD GT leaves the score alone because the level did not rise.
    void UpsertPlayer(const PlayerRow& row, std::int64_t nowSeconds) override {
        Lease c(*this);
        char score[32];
        // "%.0f" writes the score as plain digits without an exponent, so no digit of the time
        // part is lost.
        std::snprintf(score, sizeof score, "%.0f", RankScore(row.level, nowSeconds));
        c->Append({"MULTI"});
        c->Append({"HSET", m_PlayerPrefix + row.id, "name", row.name, "avatar", row.avatar, "country", row.country});
        // GT: the score only rises, so the level only rises, and an equal
        // level sent later keeps the earlier moment.
        c->Append({"ZADD", m_Ranking, "GT", score, row.id});
        c->Append({"EXEC"});
        c->Transaction(2);
    }

    std::vector<PlayerRow> TopPlayers(std::size_t count) override {
        // ZREVRANGE takes an inclusive last index, so 10 rows means "0" to "9". A count of 0 has
        // to leave here, since count - 1 would wrap around.
        if (count == 0) return {};
        Lease c(*this);
        ReplyPtr ranked = c->Command({"ZREVRANGE", m_Ranking, "0", std::to_string(count - 1), "WITHSCORES"});
        std::vector<PlayerRow> rows;
        // WITHSCORES returns a flat list of id, score, id, score, highest score first, hence the
        // step of two.
        for (std::size_t i = 0; i + 1 < ranked->elements; i += 2) {
            PlayerRow row;
            row.id = Str(ranked->element[i]);
            row.level = LevelOfScore(std::strtod(Str(ranked->element[i + 1]).c_str(), nullptr));
            rows.push_back(std::move(row));
        }
        // All HMGETs are queued before the first reply is read, which saves a round trip per
        // player. Both loops must walk rows in the same order, as replies are matched by position
        // alone.
        for (const PlayerRow& row : rows) c->Append({"HMGET", m_PlayerPrefix + row.id, "name", "avatar", "country"});
        for (PlayerRow& row : rows) {
            ReplyPtr fields = c->Reply();
            // A reply of another shape leaves the row with its id and level only; its reply has
            // been consumed, so the following rows still match.
            if (fields->type != REDIS_REPLY_ARRAY || fields->elements != 3) continue;
            row.name = Str(fields->element[0]);
            row.avatar = Str(fields->element[1]);
            row.country = Str(fields->element[2]);
        }
        return rows;
    }

    std::size_t PlayerCount() override {
        Lease c(*this);
        return static_cast<std::size_t>(c->Command({"ZCARD", m_Ranking})->integer);
    }

    void AppendEvents(const std::vector<CollectedEvent>& events, std::int64_t receivedMs) override {
        if (events.empty()) return;
        Lease c(*this);
        const std::string cap = std::to_string(m_Settings.maxEvents);
        const std::string received = std::to_string(receivedMs);
        c->Append({"MULTI"});
        // MAXLEN without "~" trims exactly, so the stream never exceeds the cap after an add. A
        // batch larger than the cap keeps only its last events. With "*" Redis assigns ascending
        // ids, which preserves the order of the batch.
        for (const CollectedEvent& e : events)
            c->Append({"XADD", m_Events, "MAXLEN", cap, "*", "received_ms", received, "name", e.name, "kind", e.kind,
                       "line", e.line});
        c->Append({"EXEC"});
        c->Transaction(events.size());
    }

    std::size_t EventCount() override {
        Lease c(*this);
        return static_cast<std::size_t>(c->Command({"XLEN", m_Events})->integer);
    }

    std::vector<std::string> LatestEvents(std::size_t count) override {
        Lease c(*this);
        ReplyPtr entries = c->Command({"XREVRANGE", m_Events, "+", "-", "COUNT", std::to_string(count)});
        std::vector<std::string> lines;
        // Each entry is a pair of the id and a flat list of field, value, field, value. The text
        // is found by its field name, so it does not depend on the order used in XADD.
        for (std::size_t i = 0; i < entries->elements; ++i) {
            const redisReply* entry = entries->element[i];
            if (entry->type != REDIS_REPLY_ARRAY || entry->elements != 2) continue;
            const redisReply* fields = entry->element[1];
            for (std::size_t f = 0; f + 1 < fields->elements; f += 2)
                if (Str(fields->element[f]) == "line") lines.push_back(Str(fields->element[f + 1]));
        }
        // XREVRANGE starts with the newest entry; reversing gives the latest events oldest first.
        std::reverse(lines.begin(), lines.end());
        return lines;
    }

private:
    // A connection taken from the pool for one call. A connection that broke
    // is not put back; the next call opens a fresh one.
    class Lease {
    public:
        explicit Lease(RedisStore& store)
            : m_Store(store), m_Conn(store.Take()), m_Exceptions(std::uncaught_exceptions()) {}
        ~Lease() {
            // A call that failed part-way may leave replies unread: drop it.
            if (std::uncaught_exceptions() == m_Exceptions) m_Store.Give(std::move(m_Conn));
        }
        Connection* operator->() { return m_Conn.get(); }

    private:
        RedisStore& m_Store;
        std::unique_ptr<Connection> m_Conn;
        int m_Exceptions;
    };

    // The lock covers only the pool. Connecting happens after it is released, so a slow connect
    // does not stall threads that could use an idle connection.
    std::unique_ptr<Connection> Take() {
        {
            std::lock_guard lock(m_Mutex);
            if (!m_Idle.empty()) {
                auto conn = std::move(m_Idle.back());
                m_Idle.pop_back();
                return conn;
            }
        }
        return std::make_unique<Connection>(m_Host, m_Port);
    }
    void Give(std::unique_ptr<Connection> conn) {
        if (!conn || conn->Broken()) return;
        std::lock_guard lock(m_Mutex);
        // A connection that finds the pool full is closed when conn goes out of scope. The limit
        // applies to idle connections, not to those in use.
        if (m_Idle.size() < kMaxIdle) m_Idle.push_back(std::move(conn));
    }

    static constexpr std::size_t kMaxIdle = 32;
    std::string m_Host;
    int m_Port;
    StoreSettings m_Settings;
    std::string m_Ranking, m_PlayerPrefix, m_Events;
    std::mutex m_Mutex;
    std::vector<std::unique_ptr<Connection>> m_Idle;
};

}  // namespace

// Throws StoreError when Redis cannot be reached, because the constructor sends a PING. That first
// connection then stays in the pool for the next call.
std::unique_ptr<IStore> OpenRedisStore(const std::string& host, int port, const StoreSettings& settings,
                                       const std::string& keyPrefix) {
    return std::make_unique<RedisStore>(host, port, settings, keyPrefix);
}

}  // namespace server
