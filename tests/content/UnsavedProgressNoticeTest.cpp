/*
 * Puts the notice through two kinds of write fault and checks the banner while saving works, while
 * a change is unsaved and after the notice's own retry. start() gives a case its own store file
 * and a fresh scene, and the scene is unloaded before the next case begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "content/UnsavedProgressNoticeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "progress/UnsavedProgressNotice.h"

namespace {

using engine::ProgressStore;

class UnsavedProgressNoticeTest : public testing_support::EngineFixture {
 protected:
  progress::UnsavedProgressNotice& start(const std::string& folder) {
    // The store is set before the scene is built, so the notice runs its first frame against this
    // case's file. The case name serves as the folder name.
    engine.setStore(ProgressStore::open(dir.path() / folder / "progress.db", log));
    startScene(content::buildUnsavedProgressNotice);
    frames(1);
    auto* notice = scene().findObjectOfType<progress::UnsavedProgressNotice>();
    EXPECT_NE(notice, nullptr);
    return *notice;
  }

  testing_support::TempDir dir;
};

TEST_F(UnsavedProgressNoticeTest, ShowsWhileAChangeIsNotInTheFileAndGoesOnceARetrySavesIt) {
  struct Case {
    const char* name;
    ProgressStore::WriteFault fault;
    bool gone;  // after the retry
  };
  const std::vector<Case> cases = {{"disk full for a moment", ProgressStore::WriteFault::Fail, true},
                                   {"disk full for good", ProgressStore::WriteFault::Kill, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    progress::UnsavedProgressNotice& notice = start(c.name);
    EXPECT_FALSE(notice.banner->activeSelf()) << "saving works: no banner";

    // The fault must be in place before setInt, so that this change is the one kept from the file.
    engine.store().injectWriteFault(c.fault, 0);
    engine.store().setInt("Currency", 2090);
    frames(1);
    EXPECT_TRUE(notice.banner->activeSelf());
    EXPECT_EQ(notice.reason->text.rfind("Progress not saved: ", 0), 0u) << notice.reason->text;
    EXPECT_NE(notice.reason->text.find("progress.db"), std::string::npos) << notice.reason->text;

    // Nobody changes anything: the notice retries on its own.
    runFor(progress::UnsavedProgressNotice::kRetrySeconds + 0.5f);
    EXPECT_EQ(notice.banner->activeSelf(), !c.gone);
    EXPECT_EQ(engine.store().hasUnsavedChanges(), !c.gone);
    engine.scenes().unloadAll();
  }
}

}  // namespace
