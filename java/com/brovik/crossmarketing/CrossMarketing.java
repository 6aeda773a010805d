package com.brovik.crossmarketing;

import com.brovik.cryptal.CallRecord;

/** Device data for the cross-promotion client, and opening a promoted game's store page. */
public final class CrossMarketing {
    private CrossMarketing() {}

    public static String getCountryCode() {
        CallRecord.add("CrossMarketing.getCountryCode");
        return "KR";
    }

    public static String getDeviceUniqueID() {
        CallRecord.add("CrossMarketing.getDeviceUniqueID");
        return "123e4567-e89b-42d3-a456-426614174000";
    }

    public static String getReferrerData() {
        CallRecord.add("CrossMarketing.getReferrerData");
        return "utm_source=test";
    }

    public static void callUrl(String url) {
        CallRecord.add("CrossMarketing.callUrl", url);
    }
}
