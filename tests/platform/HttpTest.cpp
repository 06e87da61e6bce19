/*
 * Checks httpGet, which blocks until it has a result, and HttpRequest, which works in the
 * background and is polled, against a local test server. A test first registers its routes, then
 * sends requests and inspects ok, status, body and error of the result. A path without a route
 * answers 404.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/Http.h"
#include "support/HttpTestServer.h"

using namespace platform;

namespace {
class HttpTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so routes and recorded paths do not carry over
    // from one test to the next.
    HttpTestServer server;
};
}  // namespace

TEST_F(HttpTest, FetchesABody) {
    // A route holds the status, the body, a delay in milliseconds and a redirect target. The
    // non-ASCII letter in the body shows that its bytes arrive unchanged.
    server.route("/list", {200, "S\u1EDBi:127.0.0.1:14444:0:0", 0, {}});
    const HttpResult r = httpGet(server.url("/list"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "S\u1EDBi:127.0.0.1:14444:0:0");
    EXPECT_TRUE(r.error.empty());
}

TEST_F(HttpTest, ErrorStatusesFail) {
    server.route("/boom", {500, "oops", 0, {}});
    for (const auto& [path, status] : {std::pair{"/missing", 404}, std::pair{"/boom", 500}}) {
        const HttpResult r = httpGet(server.url(path));
        EXPECT_FALSE(r.ok) << path;
        // The server's status is kept on failure, while a request that got no HTTP answer reports
        // 0, as the time-out and handshake tests expect.
        EXPECT_EQ(r.status, status);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpTest, TotalTimeOutEndsASlowAnswer) {
    server.route("/slow", {200, "late", 60000, {}});
    HttpOptions o;
    o.totalTimeoutMs = 200;
    const HttpResult r = httpGet(server.url("/slow"), o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpTest, RefusesWhatIsNotAWebAddressOrNotHttpsWhenAsked) {
    HttpOptions httpsOnly;
    httpsOnly.httpsOnly = true;
    // No route is set in this test, so a request that did go out would also fail, with a 404. The
    // check on requestedPaths() is what proves the refusal.
    EXPECT_FALSE(httpGet(server.url("/list"), httpsOnly).ok);
    EXPECT_FALSE(httpGet("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/list", httpsOnly).ok);
    for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "127.0.0.1/x", ""})
        EXPECT_FALSE(httpGet(bad).ok) << bad;
    EXPECT_TRUE(server.requestedPaths().empty());  // refused before anything was sent
    // A plain server behind an https address fails the handshake; nothing falls back to http.
    const HttpResult tls = httpGet("https://127.0.0.1:" + std::to_string(server.port()) + "/list");
    EXPECT_FALSE(tls.ok);
    EXPECT_EQ(tls.status, 0);
}

TEST_F(HttpTest, FollowsAFewRedirectsButNotToOtherSchemes) {
    server.route("/body", {200, "here", 0, {}});
    server.route("/moved", {302, "", 0, "/body"});
    // Redirects to itself, so the request can only end because the number of redirects followed is
    // bounded.
    server.route("/loop", {302, "", 0, "/loop"});
    server.route("/to-file", {302, "", 0, "file:///etc/passwd"});
    const HttpResult moved = httpGet(server.url("/moved"));
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, "here");
    EXPECT_FALSE(httpGet(server.url("/loop")).ok);
    const HttpResult toFile = httpGet(server.url("/to-file"));
    EXPECT_FALSE(toFile.ok);
    EXPECT_EQ(toFile.body.find("root"), std::string::npos);
}

TEST_F(HttpTest, RefusesAnOversizedBody) {
    // The limit is inclusive: 4194304 bytes pass, 4194305 fail and leave no partial body.
    server.route("/big", {200, std::string(4 * 1024 * 1024 + 1, 'x'), 0, {}});
    server.route("/limit", {200, std::string(4 * 1024 * 1024, 'y'), 0, {}});
    const HttpResult big = httpGet(server.url("/big"));
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.body.empty());
    EXPECT_TRUE(httpGet(server.url("/limit")).ok);
}

TEST_F(HttpTest, PolledRequestFinishesOnItsWorker) {
    server.route("/list", {200, "a:b:1:0:0", 0, {}});
    HttpRequest req(server.url("/list"));
    while (!req.isDone()) std::this_thread::yield();
    EXPECT_TRUE(req.result().ok);
    EXPECT_EQ(req.result().body, "a:b:1:0:0");

    HttpRequest failed(server.url("/missing"));
    while (!failed.isDone()) std::this_thread::yield();
    EXPECT_FALSE(failed.result().ok);
    EXPECT_EQ(failed.result().status, 404);
}

TEST_F(HttpTest, DroppingAPendingRequestCancelsIt) {
    server.route("/slow", {200, "late", 60000, {}});
    // Held by pointer so that the test picks the moment of destruction. The loop below waits until
    // the server has seen the request, so what gets cancelled is already under way.
    auto req = std::make_unique<HttpRequest>(server.url("/slow"));
    while (server.requestedPaths().empty()) std::this_thread::yield();
    EXPECT_FALSE(req->isDone());
    req.reset();  // returns once the worker has given up, long before the minute is over
}
