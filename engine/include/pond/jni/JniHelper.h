#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pond::jni {

// A method found by class, name and signature. Owns the local reference to its class.
struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;

    MethodInfo() = default;
    MethodInfo(MethodInfo&& other) noexcept;
    MethodInfo& operator=(MethodInfo&& other) noexcept;
    MethodInfo(const MethodInfo&) = delete;
    MethodInfo& operator=(const MethodInfo&) = delete;
    ~MethodInfo();

    void reset();
};

// A global reference that lets go of its object when destroyed: for Java objects kept across
// calls (a service object fetched once at start-up).
class GlobalRef {
public:
    GlobalRef() = default;
    static GlobalRef adoptLocal(JNIEnv* env, jobject local);   // deletes the local reference
    GlobalRef(GlobalRef&& other) noexcept;
    GlobalRef& operator=(GlobalRef&& other) noexcept;
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    ~GlobalRef();

    jobject get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset();

private:
    jobject object_ = nullptr;
};

namespace detail {

// The Java type of each C++ argument, for signatures built from the arguments.
template <class T, class = void>
struct JavaType {
    static_assert(sizeof(T) == 0, "no Java type for this argument; pass int, long, float, "
                                  "double, bool or a string");
};
template <> struct JavaType<bool> { static constexpr const char* kSignature = "Z"; };
template <> struct JavaType<int> { static constexpr const char* kSignature = "I"; };
template <> struct JavaType<long> { static constexpr const char* kSignature = "J"; };
template <> struct JavaType<long long> { static constexpr const char* kSignature = "J"; };
template <> struct JavaType<float> { static constexpr const char* kSignature = "F"; };
template <> struct JavaType<double> { static constexpr const char* kSignature = "D"; };
template <class T>
struct JavaType<T, std::enable_if_t<std::is_convertible_v<T, std::string_view>>> {
    static constexpr const char* kSignature = "Ljava/lang/String;";
};

enum class Returns { Void, Boolean, Int, Long, Float, Double, String, Object };

// The arguments of one call as jvalues; strings become Java strings, released afterwards.
class ArgList {
public:
    explicit ArgList(JNIEnv* env) : env_(env) {}
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;
    ~ArgList();

    template <class T>
    void add(const T& value) {
        using Plain = std::decay_t<T>;
        // Strings first: a char pointer would otherwise pass for a bool.
        if constexpr (std::is_convertible_v<const T&, std::string_view>) addString(value);
        else if constexpr (std::is_same_v<Plain, bool>)
            addValue(jvalue{.z = value ? JNI_TRUE : JNI_FALSE});
        else if constexpr (std::is_same_v<Plain, int>) addValue(jvalue{.i = value});
        else if constexpr (std::is_same_v<Plain, long> || std::is_same_v<Plain, long long>)
            addValue(jvalue{.j = static_cast<jlong>(value)});
        else if constexpr (std::is_same_v<Plain, float>) addValue(jvalue{.f = value});
        else if constexpr (std::is_same_v<Plain, double>) addValue(jvalue{.d = value});
        else static_assert(sizeof(T) == 0, "no Java type for this argument");
    }
    const jvalue* data() const { return values_.data(); }

private:
    void addValue(const jvalue& value) { values_.push_back(value); }
    void addString(std::string_view utf8);

    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> strings_;
};

// Where a call goes: a static method of a class, or an instance method of an object.
struct Target {
    const char* className = nullptr;
    jobject object = nullptr;
};

template <class... Args>
std::string signatureOf(const char* returns) {
    std::string signature = "(";
    ((signature += JavaType<std::decay_t<Args>>::kSignature), ...);
    return signature + ")" + returns;
}

// Looks the method up and calls it; nullopt when there is no VM, no such class or method, or
// the call threw (the exception is cleared). A String or Object result is a local reference.
std::optional<jvalue> invoke(JNIEnv* env, const Target& target, const char* method,
                             const std::string& signature, Returns returns, const jvalue* args);
std::string takeString(JNIEnv* env, jobject string);   // converts and deletes the local ref
const char* returnSignature(Returns returns);

} // namespace detail

// The bridge to the Java side. The VM is captured by JNI_OnLoad when a VM loads the library that
// contains this module (the module defines JNI_OnLoad, so the game must not define another),
// or set by an embedding program. Every look-up fails cleanly without a VM or when a class or
// method is missing (any Java exception is cleared; one line on stderr per missing method), so
// callers fall back. Classes are found with FindClass, by slashed name ("com/example/Utils").
//
// The call helpers build the JNI signature from the C++ argument types (int "I", long "J",
// float "F", double "D", bool "Z", any string "Ljava/lang/String;") and the helper's return type;
// for other signatures look the method up with getStaticMethodInfo/getMethodInfo. Strings cross
// as UTF-16, so any UTF-8 text (emoji included) arrives intact; invalid bytes become U+FFFD.
// A Java boolean is true only when it is exactly 1. Callable from any thread: threads not yet
// known to the VM are attached, and detached again when they end.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    static JNIEnv* getEnv();   // null without a VM or when attaching fails

    static bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* method,
                                    const char* signature);
    static bool getMethodInfo(MethodInfo& info, const char* className, const char* method,
                              const char* signature);
    static bool getMethodInfo(MethodInfo& info, jobject object, const char* method,
                              const char* signature);

    static std::string toStdString(JNIEnv* env, jstring string);     // "" for null
    static jstring newString(JNIEnv* env, std::string_view utf8);    // a local reference
    static bool clearException(JNIEnv* env);    // true when one was pending

    // Static methods. Void reports whether the call was made; the others give nullopt when it
    // was not. A Java null String comes back as "".
    template <class... Args>
    static bool callStaticVoid(const char* className, const char* method, const Args&... args) {
        return call({className, nullptr}, method, nullptr, R::Void, args...).has_value();
    }
    template <class... Args>
    static std::optional<bool> callStaticBool(const char* className, const char* method,
                                              const Args&... args) {
        return asBool(call({className, nullptr}, method, nullptr, R::Boolean, args...));
    }
    template <class... Args>
    static std::optional<int> callStaticInt(const char* className, const char* method,
                                            const Args&... args) {
        return asInt(call({className, nullptr}, method, nullptr, R::Int, args...));
    }
    template <class... Args>
    static std::optional<long long> callStaticLong(const char* className, const char* method,
                                                   const Args&... args) {
        return asLong(call({className, nullptr}, method, nullptr, R::Long, args...));
    }
    template <class... Args>
    static std::optional<std::string> callStaticString(const char* className, const char* method,
                                                       const Args&... args) {
        return asString(call({className, nullptr}, method, nullptr, R::String, args...));
    }
    // An object result needs its signature spelled out: the return class cannot be guessed.
    template <class... Args>
    static GlobalRef callStaticObject(const char* className, const char* method,
                                      const char* signature, const Args&... args) {
        return asObject(call({className, nullptr}, method, signature, R::Object, args...));
    }

    // Instance methods, looked up on the object's class.
    template <class... Args>
    static bool callVoid(jobject object, const char* method, const Args&... args) {
        return call({nullptr, object}, method, nullptr, R::Void, args...).has_value();
    }
    template <class... Args>
    static std::optional<bool> callBool(jobject object, const char* method, const Args&... args) {
        return asBool(call({nullptr, object}, method, nullptr, R::Boolean, args...));
    }
    template <class... Args>
    static std::optional<int> callInt(jobject object, const char* method, const Args&... args) {
        return asInt(call({nullptr, object}, method, nullptr, R::Int, args...));
    }
    template <class... Args>
    static std::optional<std::string> callString(jobject object, const char* method,
                                                 const Args&... args) {
        return asString(call({nullptr, object}, method, nullptr, R::String, args...));
    }

private:
    using R = detail::Returns;

    template <class... Args>
    static std::optional<jvalue> call(const detail::Target& target, const char* method,
                                      const char* signature, detail::Returns returns,
                                      const Args&... args) {
        JNIEnv* env = getEnv();
        if (env == nullptr || method == nullptr) return std::nullopt;
        detail::ArgList list(env);
        (list.add(args), ...);
        const std::string fullSignature =
            signature ? std::string(signature)
                      : detail::signatureOf<Args...>(detail::returnSignature(returns));
        return detail::invoke(env, target, method, fullSignature, returns, list.data());
    }

    static std::optional<bool> asBool(const std::optional<jvalue>& result) {
        return result ? std::optional<bool>(result->z == JNI_TRUE) : std::nullopt;
    }
    static std::optional<int> asInt(const std::optional<jvalue>& result) {
        return result ? std::optional<int>(result->i) : std::nullopt;
    }
    static std::optional<long long> asLong(const std::optional<jvalue>& result) {
        return result ? std::optional<long long>(result->j) : std::nullopt;
    }
    static std::optional<std::string> asString(const std::optional<jvalue>& result);
    static GlobalRef asObject(const std::optional<jvalue>& result);
};

} // namespace pond::jni
