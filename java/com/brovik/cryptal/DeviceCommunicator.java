package com.brovik.cryptal;

/** Device services the game core calls: links, popups, toasts, sharing, back key. */
public final class DeviceCommunicator {
    private DeviceCommunicator() {}

    public static void goUrlLink(String url) {
        CallRecord.add("goUrlLink", url);
    }

    public static void onPopup(String text) {
        CallRecord.add("onPopup", text);
    }

    public static void onToast(String text) {
        CallRecord.add("onToast", text);
    }

    public static void initShareIntent(int score) {
        CallRecord.add("initShareIntent", score);
    }

    public static void onBackKey() {
        CallRecord.add("onBackKey");
    }
}
