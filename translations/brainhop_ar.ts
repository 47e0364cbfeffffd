<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>ContentNoteRow</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Close the note</source>
        <translation>إغلاق الملاحظة</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>Main menu. F10 or the Menu key opens the navigation drawer.</source>
        <translation>القائمة الرئيسية. يفتح F10 أو مفتاح القائمة درج التنقل.</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>القائمة</translation>
    </message>
    <message>
        <source>Opens the navigation drawer, as F10 does.</source>
        <translation>يفتح درج التنقل، كما يفعل F10.</translation>
    </message>
    <message>
        <source>Navigation drawer</source>
        <translation>درج التنقل</translation>
    </message>
    <message>
        <source>المحاور</source>
        <translation>المحاور</translation>
    </message>
    <message>
        <source>الامتحانات</source>
        <translation>الامتحانات</translation>
    </message>
    <message>
        <source>Quiz History</source>
        <translation>سجل الاختبارات</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Start Quiz</source>
        <translation>بدء اختبار</translation>
    </message>
    <message>
        <source>Quiz Category</source>
        <translation>فئات الاختبارات</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>التقدّم</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>About</source>
        <translation>حول البرنامج</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>فتح…</translation>
    </message>
</context>
<context>
    <name>OpenFileDialog</name>
    <message>
        <source>Open a question bank, or a quiz folder&apos;s category.json</source>
        <translation>افتح بنك أسئلة، أو ملف category.json لمجلد اختبارات</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>أعلى</translation>
    </message>
    <message>
        <source>Up to the folder above</source>
        <translation>إلى المجلد الأعلى</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>المجلد: %1</translation>
    </message>
    <message>
        <source>Files and folders</source>
        <translation>الملفات والمجلدات</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>إظهار:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
</context>
<context>
    <name>ScreenHeader</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Time per question</source>
        <translation>الوقت لكل سؤال</translation>
    </message>
    <message>
        <source>Announce the last 10 seconds</source>
        <translation>الإعلان عن آخر 10 ثوانٍ</translation>
    </message>
    <message>
        <source>Show the answer after each question</source>
        <translation>إظهار الإجابة بعد كل سؤال</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>التكبير</translation>
    </message>
    <message>
        <source>Ctrl+Plus and Ctrl+Minus change it anywhere, Ctrl+0 goes back to 100%.</source>
        <translation>يغيّره Ctrl+Plus وCtrl+Minus في أي مكان، ويعيده Ctrl+0 إلى 100%.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
</context>
<context>
    <name>SettingsScreenState</name>
    <message>
        <source>As the quiz sets</source>
        <translation>كما يحدده الاختبار</translation>
    </message>
    <message>
        <source>Double time</source>
        <translation>ضعف الوقت</translation>
    </message>
    <message>
        <source>Ten times the time</source>
        <translation>عشرة أضعاف الوقت</translation>
    </message>
    <message>
        <source>No time limit</source>
        <translation>بلا حد للوقت</translation>
    </message>
    <message>
        <source>In practice rounds</source>
        <translation>في جولات التدريب</translation>
    </message>
    <message>
        <source>Also in whole quizzes</source>
        <translation>وفي الاختبارات الكاملة أيضًا</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>أبدًا</translation>
    </message>
    <message>
        <source>As shipped</source>
        <translation>كما شُحن</translation>
    </message>
</context>
<context>
    <name>TimeIndicator</name>
    <message>
        <source>Time left</source>
        <translation>الوقت المتبقي</translation>
    </message>
    <message>
        <source>%1 of %2 seconds</source>
        <translation>%1 من %2 ثانية</translation>
    </message>
</context>
</TS>
