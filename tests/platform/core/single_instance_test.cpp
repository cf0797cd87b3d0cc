// The static instance of a manager under each duplicate rule: which copy is published, and what of the
// newcomer is left at the end of the frame.
#include "platform/core/single_instance.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace fw;

namespace {

template <DuplicateRule Rule>
class RuledManager : public Component {
public:
    static inline Ref<RuledManager> instance;
    static inline bool lastPublished = false;
    void Awake() override { lastPublished = PublishInstance(instance, this, Rule); }
};

template <DuplicateRule Rule>
void Check(bool newcomerPublished, bool newcomerStays, bool newcomerObjectStays) {
    using M = RuledManager<Rule>;
    TestWorld world;
    Object* first = CreateObject("First");
    M* a = first->AddComponent<M>();
    world.Step();
    ASSERT_EQ(M::instance.Get(), a);
    EXPECT_TRUE(M::lastPublished);

    Object* second = CreateObject("Second");
    Ref<Object> secondObject(second);
    Ref<M> b(second->AddComponent<M>());
    EXPECT_EQ(M::lastPublished, newcomerPublished);
    EXPECT_EQ(M::instance.Get(), newcomerPublished ? b.Get() : a);
    world.Step();
    EXPECT_EQ(bool(b), newcomerStays);
    EXPECT_EQ(bool(secondObject), newcomerObjectStays);
    EXPECT_TRUE(first->GetComponent<M>()) << "the first copy is never touched";
    // The field reads empty once its manager is gone.
    Destroy(newcomerPublished ? second : first);
    world.Step();
    EXPECT_FALSE(M::instance);
}

}  // namespace

TEST(SingleInstance, EachDuplicateRuleKeepsTheCopyItSays) {
    {
        SCOPED_TRACE("last one wins");
        Check<DuplicateRule::LastWins>(true, true, true);
    }
    {
        SCOPED_TRACE("first one wins");
        Check<DuplicateRule::FirstWins>(false, true, true);
    }
    {
        SCOPED_TRACE("the duplicate destroys itself");
        Check<DuplicateRule::DuplicateDestroysItself>(false, false, true);
    }
    {
        SCOPED_TRACE("the duplicate destroys its object");
        Check<DuplicateRule::DuplicateDestroysObject>(false, false, false);
    }
}
