package com.morvelan;

// Stands in for the app's ad wrapper: answers with what the test set, records every call it
// receives, and sends the service's events back into the game from threads of its own.
public class SupersonicWrapper {
    public static boolean videoAvailable = false;
    public static boolean interstitialReady = false;
    public static String cappedPlacement = "";
    private static final StringBuilder calls = new StringBuilder();
    private static final SupersonicWrapper instance = new SupersonicWrapper();

    public static SupersonicWrapper getInstance() {
        return instance;
    }

    // The calls received since the last read, one line each.
    public static synchronized String takeCalls() {
        final String text = calls.toString();
        calls.setLength(0);
        return text;
    }

    private static synchronized void record(String call) {
        calls.append(call).append('\n');
    }

    public static void loadGame(String path) {
        System.load(path);
    }

    public boolean isInitialized() {
        record("isInitialized");
        return true;
    }

    public boolean isRewardedVideoAvailable() {
        record("isRewardedVideoAvailable");
        return videoAvailable;
    }

    public boolean isRewardedVideoPlacementCapped(String placement) {
        record("isRewardedVideoPlacementCapped|" + placement);
        return placement.equals(cappedPlacement);
    }

    public void showRewardedVideo(String placement) {
        record("showRewardedVideo|" + placement);
    }

    public boolean isInterstitialReady() {
        record("isInterstitialReady");
        return interstitialReady;
    }

    public boolean isInterstitialPlacementCapped(String placement) {
        record("isInterstitialPlacementCapped|" + placement);
        return placement.equals(cappedPlacement);
    }

    public void loadInterstitial() {
        record("loadInterstitial");
    }

    public void showInterstitial(String placement) {
        record("showInterstitial|" + placement);
    }

    // Sends the event `name` with fixed arguments (code 7, message "no fill", availability
    // true, a reward of 25 "coins" on "DefaultRewardedVideo") from a new thread, and waits
    // for that thread to end.
    public static void fire(String name) throws InterruptedException {
        final Thread thread = new Thread(() -> send(name));
        thread.start();
        thread.join();
    }

    // Sends `count` rewards with the amounts 0, 1, ... each from a thread of its own, started
    // once the one before has sent its reward, so the sending order is known.
    public static void fireRewards(int count) throws InterruptedException {
        for (int i = 0; i < count; ++i) {
            final int amount = i;
            final Thread thread = new Thread(
                    () -> onRewardedVideoAdRewarded("DefaultRewardedVideo", "thread " + amount, amount));
            thread.start();
            thread.join();
        }
    }

    private static void send(String name) {
        switch (name) {
            case "onRewardedVideoInitSuccess": onRewardedVideoInitSuccess(); break;
            case "onRewardedVideoInitFail": onRewardedVideoInitFail(7, "no fill"); break;
            case "onRewardedVideoAdOpen": onRewardedVideoAdOpen(); break;
            case "onRewardedVideoAdClosed": onRewardedVideoAdClosed(); break;
            case "onVideoAvailabilityChanged": onVideoAvailabilityChanged(true); break;
            case "onVideoStart": onVideoStart(); break;
            case "onVideoEnd": onVideoEnd(); break;
            case "onRewardedVideoAdRewarded":
                onRewardedVideoAdRewarded("DefaultRewardedVideo", "coins", 25);
                break;
            case "onRewardedVideoShowFail": onRewardedVideoShowFail(7, "no fill"); break;
            case "onInterstitialInitSuccess": onInterstitialInitSuccess(); break;
            case "onInterstitialInitFailed": onInterstitialInitFailed(7, "no fill"); break;
            case "onInterstitialReady": onInterstitialReady(); break;
            case "onInterstitialLoadFailed": onInterstitialLoadFailed(7, "no fill"); break;
            case "onInterstitialOpen": onInterstitialOpen(); break;
            case "onInterstitialClose": onInterstitialClose(); break;
            case "onInterstitialShowSuccess": onInterstitialShowSuccess(); break;
            case "onInterstitialShowFailed": onInterstitialShowFailed(7, "no fill"); break;
            case "onInterstitialClick": onInterstitialClick(); break;
            default: throw new IllegalArgumentException(name);
        }
    }

    public static native void onRewardedVideoInitSuccess();
    public static native void onRewardedVideoInitFail(int code, String message);
    public static native void onRewardedVideoAdOpen();
    public static native void onRewardedVideoAdClosed();
    public static native void onVideoAvailabilityChanged(boolean available);
    public static native void onVideoStart();
    public static native void onVideoEnd();
    public static native void onRewardedVideoAdRewarded(String placement, String rewardName, int amount);
    public static native void onRewardedVideoShowFail(int code, String message);
    public static native void onInterstitialInitSuccess();
    public static native void onInterstitialInitFailed(int code, String message);
    public static native void onInterstitialReady();
    public static native void onInterstitialLoadFailed(int code, String message);
    public static native void onInterstitialOpen();
    public static native void onInterstitialClose();
    public static native void onInterstitialShowSuccess();
    public static native void onInterstitialShowFailed(int code, String message);
    public static native void onInterstitialClick();
}
