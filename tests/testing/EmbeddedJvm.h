#pragma once

#include <gtest/gtest.h>

#include <jni.h>

#include <string>

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace testing {

// One VM for the whole process (a process cannot start a second one), with the suite's compiled
// Java classes on its class path (DORVANEL_TEST_JAVA_CLASSES, set by dorvanel_jvm_test_suite).
// It is handed over the way a loading VM would: through JNI_OnLoad.
class JavaVmEnvironment : public Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + DORVANEL_TEST_JAVA_CLASSES;
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args), JNI_OK);
        ASSERT_EQ(JNI_OnLoad(vm_, nullptr), JNI_VERSION_1_6);
    }

    static JavaVM* vm() { return vm_; }

private:
    static inline JavaVM* vm_ = nullptr;
};

inline const auto* const kJavaVmEnvironment = AddGlobalTestEnvironment(new JavaVmEnvironment);

} // namespace testing
