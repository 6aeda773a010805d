#pragma once
// The world of a cross-promotion test: a real HTTP server on 127.0.0.1 as
// the service (both web services' base points at it), a fresh writable
// directory, the headless director with an empty running scene, a Java side
// that answers the device data as a phone would (country "KR", a device id,
// the referrer "utm_source=test") and records every call, and the client
// back in the state of a new process, initialised as the loading scene does.
//
// Answers travel over real sockets, so waiting steps frames of the manual
// clock while real time passes, until what the test waits for has happened.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/JavaSide.h"
#include "crossmarketing/CrossMarketing.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDirector.h"
#include "tests/support/bridge/RecordingJavaSide.h"

class CMServiceWorld : public testing::Test {
public:
    // The bytes of a PNG of w x h pixels.
    static std::string pngBytes(int width, int height);

protected:
    static constexpr const char* kDeviceId = "123e4567-e89b-42d3-a456-426614174000";
    static constexpr const char* kUuid = "u-42_abc";
    // V and U of this world's addresses, as paths on the server.
    static std::string versionPath() { return "/v3/l/18/"; }
    static std::string userPath(const std::string& uuid = kUuid) {
        return versionPath() + uuid + "/";
    }
    static std::string installPath() {
        return versionPath() + "i/android/KR/" + std::string(kDeviceId);
    }

    void SetUp() override;
    void TearDown() override;
    // What the device's Java methods answer, by method name.
    virtual testsupport::RecordingJavaSide::Answers deviceAnswers() const;

    static CrossMarketing* client() { return CrossMarketing::getInstance(); }
    testsupport::TestDirector& td() { return *td_; }
    testsupport::LocalHttpServer& server() { return server_; }
    const testsupport::TempDir& dataDir() const { return dataDir_; }

    // Steps frames until `done` holds (false after `seconds` of real time).
    bool waitUntil(const std::function<bool()>& done, double seconds = testsupport::kRealTimeLimit);
    // Waits until no request of the game is under way any more.
    bool settle();

    // The answers of the service.
    void serveInstall(const std::string& body, int status = 200);
    void serveAccess(const std::string& body, const std::string& uuid = kUuid, int status = 200);
    // A stored install, as a second start finds it.
    void storeUuid(const std::string& uuid);
    std::string storedUuid() const;

    // A picture served at `path` (and its bytes): a PNG of w x h pixels.
    std::string servePicture(const std::string& path, int width = 40, int height = 60);
    // Every file below the writable directory, as paths relative to it.
    std::vector<std::string> writtenFiles() const;

    // The paths and queries the server was asked for, in order of arrival.
    std::vector<std::string> targets() const;
    // The Java calls so far ("method(arg)"), which are then forgotten.
    std::vector<std::string> takeJavaCalls();

private:
    testsupport::TempDir dataDir_;
    testsupport::LocalHttpServer server_;
    std::unique_ptr<testsupport::TestDirector> td_;
    std::shared_ptr<std::vector<std::string>> javaCalls_ =
        std::make_shared<std::vector<std::string>>();
    std::unique_ptr<JavaSide> previousSide_;
};
