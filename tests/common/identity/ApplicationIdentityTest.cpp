/*
 * Drives the asynchronous identity request with a source whose replies are scripted, then checks
 * both the outcome and the moments at which the source was asked. Times are read from the
 * fixture's clock, so the expected seconds are differences from the start of the request. A
 * request makes at most three attempts, and cancelling it cuts the waits short but still ends in a
 * result with a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/identity/ApplicationIdentity.h"
#include "tests/common/async/AsyncFixture.h"

using namespace Orvek::Application::Identity;

namespace {

struct ScriptedSource {
    struct Reply {
        // Silence means the answer callback is not called at all, so the attempt can only end by
        // its timeout.
        enum Kind { Id, Error, Silence } kind;
        std::string text;
    };
    std::vector<Reply> replies;
    std::vector<double> askedAt;
};

struct RequestCase {
    const char* name;
    std::vector<ScriptedSource::Reply> replies;
    bool succeeds;
    std::string text;  // the id, or the whole failure message
    std::vector<double> askedAt;
};

using ApplicationIdentityRequest = AsyncFixture;

TEST_F(ApplicationIdentityRequest, TriesThreeTimesWithTimeoutsAndPausesAndNamesEveryFailure) {
    using R = ScriptedSource::Reply;
    // A failed attempt costs a 3 s pause and a silent one 5 s more, so Error, Silence, Error asks
    // at 0, 3 and 3 + 5 + 3 = 11. An error with an empty text is listed as Null.
    const RequestCase cases[] = {
        {"never answers",
         {{R::Silence, ""}, {R::Silence, ""}, {R::Silence, ""}},
         false,
         "[ApplicationIdentity]: Failed to request application identity after 3 attempts:\n"
         "\n<1> Timeout (5s)\n\n<2> Timeout (5s)\n\n<3> Timeout (5s)\n",
         {0.0, 8.0, 16.0}},
        {"answers at once",
         {{R::Id, "0123456789abcdef0123456789abcdef"}},
         true,
         "0123456789abcdef0123456789abcdef",
         {0.0}},
        {"fails, then answers",
         {{R::Error, ""}, {R::Id, "0123456789abcdef0123456789abcdef"}},
         true,
         "0123456789abcdef0123456789abcdef",
         {0.0, 3.0}},
        {"fails with and without a text",
         {{R::Error, "no activity"}, {R::Silence, ""}, {R::Error, ""}},
         false,
         "[ApplicationIdentity]: Failed to request application identity after 3 attempts:\n"
         "\n<1> no activity\n\n<2> Timeout (5s)\n\n<3> Null\n",
         {0.0, 3.0, 11.0}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs per case on top of the SetUp and TearDown that gtest calls around the whole test,
        // so the fixture has to bear repeated calls.
        SetUp();
        ScriptedSource source{c.replies, {}};
        double start = Now();
        Engine::Task<OperationResult<std::string>> request =
            ApplicationIdentity::RequestAsync(Options{}, [&source, this](AnswerCallback answer) {
                // Recording the time first makes size() - 1 the index of the current attempt's
                // reply.
                source.askedAt.push_back(Now());
                const auto& reply = source.replies[source.askedAt.size() - 1];
                if (reply.kind != ScriptedSource::Reply::Silence)
                    answer(reply.kind == ScriptedSource::Reply::Id, reply.text);
            });
        RunUntilDone(request, 3000);
        ASSERT_TRUE(request.IsCompleted());
        OperationResult<std::string> result = request.Result();
        EXPECT_EQ(result.IsSuccess(), c.succeeds);
        EXPECT_EQ(c.succeeds ? result.Result() : result.Message(), c.text);
        ASSERT_EQ(source.askedAt.size(), c.askedAt.size());
        for (size_t i = 0; i < c.askedAt.size(); ++i) EXPECT_NEAR(source.askedAt[i] - start, c.askedAt[i], 0.2);
        TearDown();
    }
}

TEST_F(ApplicationIdentityRequest, CancellationEndsTheWaitsEarly) {
    Orvek::Common::CancellationTokenSource cancel;
    Options options;
    options.Token = cancel.Token();
    int asked = 0;
    auto request = ApplicationIdentity::RequestAsync(options, [&](AnswerCallback) { ++asked; });
    // Thirty frames are less than a second here, so the cancellation lands inside the first 5 s
    // wait.
    for (int i = 0; i < 30; ++i) loop->RunFrame();
    cancel.Cancel();
    RunUntilDone(request, 100);
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_EQ(asked, 1);  // a cancelled request asks the platform no more
    EXPECT_EQ(request.Result().Message(),
              "[ApplicationIdentity]: Failed to request application identity after 3 attempts:\n"
              "\n<1> Operation cancelled\n\n<2> Operation cancelled\n\n<3> Operation cancelled\n");
}

}  // namespace
