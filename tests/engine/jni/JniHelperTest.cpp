/*
 * Calls a Java class in an embedded JVM through JniHelper and checks what comes back in C++. Most
 * tests use calls that work out the JNI signature from their arguments; others look a method up by
 * a written signature and call it through the raw environment. A call that cannot be made gives
 * false or an empty optional, and no Java exception may stay pending after it. The VM pointer is
 * shared by the whole process, so the test that clears it restores it before checking its results.
 */
#include "testing/EmbeddedJvm.h"
#include "testing/CaseNames.h"

#include <pond/jni/JniHelper.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

namespace {

using pond::jni::JniHelper;
using pond::jni::MethodInfo;
using testing::JavaVmEnvironment;

constexpr const char* kProbe = "dorvanel/bridge/Probe";

TEST(JniHelperTest, JniOnLoadCapturedTheVm) {
    ASSERT_NE(JavaVmEnvironment::vm(), nullptr);
    EXPECT_EQ(JniHelper::getJavaVM(), JavaVmEnvironment::vm());
    EXPECT_NE(JniHelper::getEnv(), nullptr);
}

TEST(JniHelperTest, StaticCallsBuildTheirSignatureFromTheArguments) {
    EXPECT_EQ(JniHelper::callStaticInt(kProbe, "add", 2, 40), 42);
    // Both numbers are beyond the 32-bit range, so a value cut to an int on the way in or out
    // would show here.
    EXPECT_EQ(JniHelper::callStaticLong(kProbe, "twice", 3000000000L), 6000000000LL);
    EXPECT_EQ(JniHelper::callStaticBool(kProbe, "isPositive", 0.5f), true);
    EXPECT_EQ(JniHelper::callStaticBool(kProbe, "isPositive", -0.5f), false);
    EXPECT_EQ(JniHelper::callStaticString(kProbe, "greet", "frog", 3), "frog frog frog");
    EXPECT_EQ(JniHelper::callStaticString(kProbe, "greet", std::string("pip"), 1), "pip");
    // A null is the result of a call that worked, so it reads as an empty string; nullopt is kept
    // for calls that failed.
    EXPECT_EQ(JniHelper::callStaticString(kProbe, "nothing"), "");   // a Java null
}

TEST(JniHelperTest, ArgumentsArriveInOrder) {
    const std::string text = "Your frogs miss you";
    // The three arguments have different C++ types, and Java hands them back joined by bars, so a
    // swapped or dropped one changes the text.
    ASSERT_TRUE(JniHelper::callStaticVoid(kProbe, "schedule", text, 259200, "3day"));
    EXPECT_EQ(JniHelper::callStaticString(kProbe, "last"), "Your frogs miss you|259200|3day");
}

TEST(JniHelperTest, ExplicitLookUpFindsStaticAndInstanceMethods) {
    MethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "add", "(II)I"));
    // The look-up fills in the environment, class and method id together. The raw call checks
    // nothing, so the two ints passed must match "(II)I".
    const jint sum = info.env->CallStaticIntMethod(info.classId, info.methodId, 5, 6);
    EXPECT_EQ(sum, 11);
    EXPECT_TRUE(JniHelper::getMethodInfo(info, kProbe, "getName", "()Ljava/lang/String;"));
    // JNI looks up static and instance methods separately, and the wrong kind raises
    // NoSuchMethodError. It must be cleared before the next look-up can run.
    EXPECT_FALSE(JniHelper::getMethodInfo(info, kProbe, "add", "(II)I"));    // static, not instance
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kProbe, "getName", "()Ljava/lang/String;"));
}

TEST(JniHelperTest, InstanceCallsOnAKeptObject) {
    // The return type is a class, which the arguments cannot reveal, so this call takes the whole
    // signature.
    const auto probe = JniHelper::callStaticObject(
        kProbe, "make", "(Ljava/lang/String;)Ldorvanel/bridge/Probe;", "pip");
    ASSERT_TRUE(probe);
    EXPECT_EQ(JniHelper::callString(probe.get(), "getName"), "pip");
    EXPECT_EQ(JniHelper::callBool(probe.get(), "hasName", "pip"), true);
    EXPECT_EQ(JniHelper::callBool(probe.get(), "hasName", "pop"), false);
    // The empty optional keeps a call that gave no answer apart from one that answered false, as
    // on the line above.
    EXPECT_EQ(JniHelper::callBool(probe.get(), "isReady"), std::nullopt);
    EXPECT_FALSE(JniHelper::callVoid(nullptr, "getName"));
}

struct Missing {
    const char* what;
    const char* className;
    const char* method;
    const char* signature;
};

// GoogleTest finds this by the argument's type and uses it in failure messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const Missing& missing, std::ostream* out) { *out << missing.what; }

class JniMissingTest : public testing::TestWithParam<Missing> {};

TEST_P(JniMissingTest, LookUpFailsCleanly) {
    const Missing& c = GetParam();
    MethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
    EXPECT_EQ(info.methodId, nullptr);
    // These two calls build signatures from their own arguments, not from the case. Where the case
    // names the real "add", they ask for a form with no argument or with one string, which must
    // not be found either.
    EXPECT_EQ(JniHelper::callStaticInt(c.className, c.method), std::nullopt);
    EXPECT_FALSE(JniHelper::callStaticVoid(c.className, c.method, "text"));
    // Few JNI functions may be called while an exception is pending, so one left behind would
    // break the next call.
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    EXPECT_EQ(JniHelper::callStaticInt(kProbe, "add", 1, 1), 2);   // the bridge still works
}

// JNI writes class names with slashes, so the dotted form fails although the class exists.
INSTANTIATE_TEST_SUITE_P(Cases, JniMissingTest, testing::Values(
    Missing{"no such class", "dorvanel/bridge/Nowhere", "add", "(II)I"},
    Missing{"class name in dotted form", "dorvanel.bridge.Probe", "add", "(II)I"},
    Missing{"no such method", kProbe, "subtract", "(II)I"},
    Missing{"wrong signature", kProbe, "add", "(JJ)J"},
    Missing{"malformed signature", kProbe, "add", "II"},
    Missing{"no class name", nullptr, "add", "(II)I"},
    Missing{"no method name", kProbe, nullptr, "(II)I"}),
    casenames::ByMember(&Missing::what));

TEST(JniHelperTest, AJavaExceptionGivesTheFallbackAndIsCleared) {
    EXPECT_EQ(JniHelper::callStaticInt(kProbe, "fail"), std::nullopt);
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    EXPECT_EQ(JniHelper::callStaticInt(kProbe, "add", 1, 2), 3);
}

struct Text {
    const char* what;
    std::string sent;
    std::string received;
    int javaLength;   // UTF-16 units, as Java counts
};

void PrintTo(const Text& text, std::ostream* out) { *out << text.what; }

class JniStringTest : public testing::TestWithParam<Text> {};

TEST_P(JniStringTest, TextCrossesIntact) {
    const Text& c = GetParam();
    EXPECT_EQ(JniHelper::callStaticString(kProbe, "echo", c.sent), c.received) << c.what;
    // Java counts the length itself, so an encoding mistake that is undone on the way back passes
    // the echo but fails here.
    EXPECT_EQ(JniHelper::callStaticInt(kProbe, "length", c.sent), c.javaLength) << c.what;
}

// Bytes that are not valid UTF-8 come back as U+FFFD (EF BF BD), one for each bad byte: "a" and a
// cut two-byte piece make 1 + 2 = 3 units. The frog emoji is a surrogate pair in Java, so with "!"
// it also counts 3. The embedded nul needs the explicit length 3, or the string would end at "a".
INSTANTIATE_TEST_SUITE_P(Texts, JniStringTest, testing::Values(
    Text{"empty", "", "", 0},
    Text{"plain", "frogbucks", "frogbucks", 9},
    Text{"accents", "Grenouille d\xC3\xA9j\xC3\xA0", "Grenouille d\xC3\xA9j\xC3\xA0", 15},
    Text{"embedded nul", std::string("a\0b", 3), std::string("a\0b", 3), 3},
    Text{"CJK", "\xE3\x82\xAB\xE3\x82\xA8\xE3\x83\xAB", "\xE3\x82\xAB\xE3\x82\xA8\xE3\x83\xAB", 3},
    Text{"emoji outside the basic plane", "\xF0\x9F\x90\xB8!", "\xF0\x9F\x90\xB8!", 3},
    Text{"broken byte", "a\xFF" "b", "a\xEF\xBF\xBD" "b", 3},
    Text{"cut sequence", "a\xE3\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD", 3},
    Text{"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3}),
    casenames::ByMember(&Text::what));

TEST(JniHelperTest, OtherThreadsAreAttachedForTheirCalls) {
    std::optional<int> sum;
    bool attached = false;
    std::thread worker([&] {
        sum = JniHelper::callStaticInt(kProbe, "add", 20, 22);
        JNIEnv* env = nullptr;
        // GetEnv reports a detached thread as an error, so JNI_OK here shows that the call before
        // it attached the worker and left it attached.
        attached = JavaVmEnvironment::vm()->GetEnv(reinterpret_cast<void**>(&env),
                                                   JNI_VERSION_1_6) == JNI_OK;
    });
    worker.join();
    EXPECT_EQ(sum, 42);
    EXPECT_TRUE(attached);
}

TEST(JniHelperTest, WithoutAVmEveryCallFallsBack) {
    JniHelper::setJavaVM(nullptr);
    MethodInfo info;
    const bool found = JniHelper::getStaticMethodInfo(info, kProbe, "add", "(II)I");
    const auto sum = JniHelper::callStaticInt(kProbe, "add", 1, 2);
    const auto text = JniHelper::callStaticString(kProbe, "echo", "x");
    const bool called = JniHelper::callStaticVoid(kProbe, "schedule", "t", 1, "id");
    JNIEnv* env = JniHelper::getEnv();
    // The results are only collected above, and the VM is put back before the first check, so that
    // later tests find it even when a check fails.
    JniHelper::setJavaVM(JavaVmEnvironment::vm());

    EXPECT_FALSE(found);
    EXPECT_EQ(sum, std::nullopt);
    EXPECT_EQ(text, std::nullopt);
    EXPECT_FALSE(called);
    EXPECT_EQ(env, nullptr);
}

} // namespace
