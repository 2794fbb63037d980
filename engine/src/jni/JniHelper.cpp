/*
 * Lets C++ call Java methods through JNI and fall back when the class, the method or the call
 * fails. invoke looks up the method for an object or a class name, makes the call that fits the
 * return type, and gives no value if Java threw. The VM pointer must be set first, by JNI_OnLoad
 * or setJavaVM; until then getEnv returns null and lookups fail. getEnv attaches native threads on
 * demand. References are owned throughout: MethodInfo holds a local class reference, GlobalRef a
 * global one, and ArgList the strings it made.
 */
#include "pond/jni/JniHelper.h"

#include "jni/Utf16.h"
#include "pond/base/Log.h"

#include <atomic>
#include <mutex>
#include <set>
#include <type_traits>
#include <utility>

namespace pond::jni {

namespace {

// Both asked of GetEnv and returned from JNI_OnLoad. If the VM does not support it, getEnv returns
// null.
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Atomic because the thread that stores the VM need not be one of those that later ask for it.
std::atomic<JavaVM*> javaVm{nullptr};

// A thread this bridge attached is detached again when it ends, so the VM does not keep a
// record of a thread that no longer exists.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};

// One per thread, and its destructor runs at thread exit. vm stays null on threads that were
// already attached, such as Java's own, so those are never detached from here.
thread_local ThreadAttachment attachment;

// A missing class or method is said once, not on every call that falls back.
void reportMissing(const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard lock(mutex);
    if (reported.insert(what).second) logWarning("java bridge: " + what + "; using the fallback");
}

// Returns a local reference that the caller must release; findMethod takes it over. A null env
// passes through as a null class, so the callers need no check of their own.
jclass findClass(JNIEnv* env, const char* className) {
    if (env == nullptr || className == nullptr) return nullptr;
    jclass found = env->FindClass(className);
    // FindClass leaves an exception pending when it fails, and most JNI calls are not allowed
    // until it is cleared. clearException therefore stands first, so that it runs whatever was
    // returned.
    if (JniHelper::clearException(env) || found == nullptr) {
        reportMissing(std::string("no class ") + className);
        return nullptr;
    }
    return found;
}

// Takes ownership of classId: on success info keeps it, on every failure after the null check it
// is deleted here. info is emptied first, so a failed lookup never leaves an earlier method in it.
// The name is used only for the log.
bool findMethod(MethodInfo& info, JNIEnv* env, jclass classId, bool isStatic, const char* name,
                const char* method, const char* signature) {
    info.reset();
    if (classId == nullptr) return false;
    if (method == nullptr || signature == nullptr) {
        env->DeleteLocalRef(classId);
        return false;
    }
    const jmethodID id = isStatic ? env->GetStaticMethodID(classId, method, signature)
                                  : env->GetMethodID(classId, method, signature);
    if (JniHelper::clearException(env) || id == nullptr) {
        env->DeleteLocalRef(classId);
        reportMissing(std::string("no method ") + name + "." + method + signature);
        return false;
    }
    info.env = env;
    info.classId = classId;
    info.methodId = id;
    return true;
}

// The case must match the method's real return type, as each one fills a different member of the
// jvalue union. String and Object share a case because both come back as a reference. For Void the
// zeroed value is returned. An exception may be pending afterwards; invoke checks for it.
jvalue callStatic(JNIEnv* env, const MethodInfo& m, detail::Returns returns, const jvalue* a) {
    using R = detail::Returns;
    const jclass c = m.classId;
    const jmethodID id = m.methodId;
    jvalue r{};
    switch (returns) {
    case R::Void: env->CallStaticVoidMethodA(c, id, a); break;
    case R::Boolean: r.z = env->CallStaticBooleanMethodA(c, id, a); break;
    case R::Int: r.i = env->CallStaticIntMethodA(c, id, a); break;
    case R::Long: r.j = env->CallStaticLongMethodA(c, id, a); break;
    case R::Float: r.f = env->CallStaticFloatMethodA(c, id, a); break;
    case R::Double: r.d = env->CallStaticDoubleMethodA(c, id, a); break;
    case R::String:
    case R::Object: r.l = env->CallStaticObjectMethodA(c, id, a); break;
    }
    return r;
}

jvalue callInstance(JNIEnv* env, jobject o, const MethodInfo& m, detail::Returns returns,
                    const jvalue* a) {
    using R = detail::Returns;
    const jmethodID id = m.methodId;
    jvalue r{};
    switch (returns) {
    case R::Void: env->CallVoidMethodA(o, id, a); break;
    case R::Boolean: r.z = env->CallBooleanMethodA(o, id, a); break;
    case R::Int: r.i = env->CallIntMethodA(o, id, a); break;
    case R::Long: r.j = env->CallLongMethodA(o, id, a); break;
    case R::Float: r.f = env->CallFloatMethodA(o, id, a); break;
    case R::Double: r.d = env->CallDoubleMethodA(o, id, a); break;
    case R::String:
    case R::Object: r.l = env->CallObjectMethodA(o, id, a); break;
    }
    return r;
}

bool returnsReference(detail::Returns returns) {
    return returns == detail::Returns::String || returns == detail::Returns::Object;
}

} // namespace

// --- MethodInfo, GlobalRef ------------------------------------------------------------------

MethodInfo::MethodInfo(MethodInfo&& other) noexcept
    : env(other.env), classId(other.classId), methodId(other.methodId) {
    other.classId = nullptr;
    other.methodId = nullptr;
}

MethodInfo& MethodInfo::operator=(MethodInfo&& other) noexcept {
    if (this != &other) {
        reset();
        // reset() has just emptied this object, so the swap leaves the other one with no class to
        // release.
        std::swap(env, other.env);
        std::swap(classId, other.classId);
        std::swap(methodId, other.methodId);
    }
    return *this;
}

MethodInfo::~MethodInfo() { reset(); }

void MethodInfo::reset() {
    if (env != nullptr && classId != nullptr) env->DeleteLocalRef(classId);
    classId = nullptr;
    methodId = nullptr;
}

// Uses up the local reference: it is deleted even if NewGlobalRef returns null, and the caller
// must not touch it again. A null object gives an empty GlobalRef.
GlobalRef GlobalRef::adoptLocal(JNIEnv* env, jobject local) {
    GlobalRef ref;
    if (env == nullptr || local == nullptr) return ref;
    ref.object_ = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return ref;
}

GlobalRef::GlobalRef(GlobalRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
        reset();
        object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
}

GlobalRef::~GlobalRef() { reset(); }

void GlobalRef::reset() {
    if (object_ == nullptr) return;
    // Asks for the env of the current thread, because a global reference may be released on
    // another thread than the one that made it, while a JNIEnv belongs to one thread.
    if (JNIEnv* env = JniHelper::getEnv()) env->DeleteGlobalRef(object_);
    object_ = nullptr;
}

// --- JniHelper --------------------------------------------------------------------------------

namespace {

// The JDK's header takes the place for the thread's JNIEnv as void**, Android's as JNIEnv**:
// pass it as the header in use declares it.
template <class VM> jint AttachCurrentThread(VM* vm, JNIEnv** env) {
    // The branch not taken is dropped only because VM is a template parameter; in a plain function
    // both calls would have to compile.
    if constexpr (std::is_invocable_v<decltype(&VM::AttachCurrentThread), VM*, JNIEnv**, void*>) {
        return vm->AttachCurrentThread(env, nullptr);
    } else {
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
    }
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return javaVm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVm.load();
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; any other status, such as an unsupported
    // version, gives null.
    if (status != JNI_EDETACHED) return nullptr;
    const jint attached = AttachCurrentThread(vm, &env);
    if (attached != JNI_OK) {
        logWarning("java bridge: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // Recorded only after a successful attach, so that the thread's end detaches exactly what was
    // attached here.
    attachment.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(MethodInfo& info, const char* className, const char* method,
                                    const char* signature) {
    JNIEnv* env = getEnv();
    return findMethod(info, env, findClass(env, className), true, className, method, signature);
}

bool JniHelper::getMethodInfo(MethodInfo& info, const char* className, const char* method,
                              const char* signature) {
    JNIEnv* env = getEnv();
    return findMethod(info, env, findClass(env, className), false, className, method, signature);
}

bool JniHelper::getMethodInfo(MethodInfo& info, jobject object, const char* method,
                              const char* signature) {
    // findMethod also resets info, but the early return below would skip that.
    info.reset();
    JNIEnv* env = getEnv();
    if (env == nullptr || object == nullptr) return false;
    return findMethod(info, env, env->GetObjectClass(object), false, "(object)", method, signature);
}

// Copies the UTF-16 units and converts them here. A null string gives empty text, and the
// reference stays with the caller.
std::string JniHelper::toStdString(JNIEnv* env, jstring string) {
    if (env == nullptr || string == nullptr) return {};
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(string)), u'\0');
    env->GetStringRegion(string, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
    if (env == nullptr) return nullptr;
    const std::u16string units = utf8ToUtf16(utf8);
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    clearException(env);   // out of memory: the caller gets null
    return string;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// No value means the call failed, while a Java null becomes an empty string. The result must come
// from a call that returns a reference, since l is read from the union unchecked; that reference
// is released here, so a result can be converted only once.
std::optional<std::string> JniHelper::asString(const std::optional<jvalue>& result) {
    if (!result) return std::nullopt;
    return detail::takeString(getEnv(), result->l);
}

GlobalRef JniHelper::asObject(const std::optional<jvalue>& result) {
    return result ? GlobalRef::adoptLocal(getEnv(), result->l) : GlobalRef();
}

// --- detail -----------------------------------------------------------------------------------

namespace detail {

// A native thread may never return to Java, which is when local references would be freed, so they
// are released here. The list must therefore outlive the call that uses its values.
ArgList::~ArgList() {
    for (const jobject string : strings_) env_->DeleteLocalRef(string);
}

void ArgList::addString(std::string_view utf8) {
    jstring string = JniHelper::newString(env_, utf8);
    if (string != nullptr) strings_.push_back(string);
    // Added even when null, so that the arguments after it keep their positions.
    addValue(jvalue{.l = string});
}

// JNI matches descriptors exactly: with Returns::Object the Java method must be declared to return
// Object itself, not a subclass.
const char* returnSignature(Returns returns) {
    switch (returns) {
    case Returns::Void: return "V";
    case Returns::Boolean: return "Z";
    case Returns::Int: return "I";
    case Returns::Long: return "J";
    case Returns::Float: return "F";
    case Returns::Double: return "D";
    case Returns::String: return "Ljava/lang/String;";
    case Returns::Object: return "Ljava/lang/Object;";
    }
    return "V";
}

// A target with an object calls an instance method, otherwise className names the class of a
// static one. No value covers both a failed lookup and an exception, so callers need one fallback
// path. The env must belong to the current thread.
std::optional<jvalue> invoke(JNIEnv* env, const Target& target, const char* method,
                             const std::string& signature, Returns returns, const jvalue* args) {
    MethodInfo info;
    const char* sig = signature.c_str();
    const bool found = target.object != nullptr
                           ? JniHelper::getMethodInfo(info, target.object, method, sig)
                           : JniHelper::getStaticMethodInfo(info, target.className, method, sig);
    if (!found) return std::nullopt;
    const jvalue result = target.object != nullptr
                              ? callInstance(env, target.object, info, returns, args)
                              : callStatic(env, info, returns, args);
    // Must come before the result is used, as a call that threw has no meaningful return value.
    if (JniHelper::clearException(env)) {
        logWarning(std::string("java bridge: ") + method + signature +
                   " threw; using the fallback");
        if (returnsReference(returns) && result.l != nullptr) env->DeleteLocalRef(result.l);
        return std::nullopt;
    }
    return result;
}

std::string takeString(JNIEnv* env, jobject string) {
    std::string text = JniHelper::toStdString(env, static_cast<jstring>(string));
    if (env != nullptr && string != nullptr) env->DeleteLocalRef(string);
    return text;
}

} // namespace detail

} // namespace pond::jni

// A VM that loads the library holding this module hands itself over here.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    pond::jni::JniHelper::setJavaVM(vm);
    return pond::jni::kJniVersion;
}
