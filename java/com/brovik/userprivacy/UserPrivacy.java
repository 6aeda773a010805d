package com.brovik.userprivacy;

import com.brovik.cryptal.CallRecord;

/** Device calls of the privacy-consent flow. */
public final class UserPrivacy {
    private UserPrivacy() {}

    public static String getCountryCode() {
        CallRecord.add("UserPrivacy.getCountryCode");
        return "KR";
    }

    public static boolean isAdid() {
        CallRecord.add("UserPrivacy.isAdid");
        return true;
    }

    public static void getAdid() {
        CallRecord.add("UserPrivacy.getAdid");
    }

    public static void openSettingView() {
        CallRecord.add("UserPrivacy.openSettingView");
    }
}
