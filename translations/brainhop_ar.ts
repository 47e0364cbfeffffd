<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About us</source>
        <translation>من نحن</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>More at </source>
        <translation>المزيد على </translation>
    </message>
</context>
<context>
    <name>AppStartup</name>
    <message>
        <source>Your attempts cannot be kept: %1. You can play, but finished quizzes will not appear in your history.</source>
        <translation>لا يمكن حفظ محاولاتك: %1. يمكنك اللعب، لكن الاختبارات المنتهية لن تظهر في سجلك.</translation>
    </message>
    <message>
        <source>The file that keeps your past attempts could not be read, so the quizzes cannot start.

%1.</source>
        <translation>تعذّرت قراءة الملف الذي يحفظ محاولاتك السابقة، فلا يمكن بدء الاختبارات.

%1.</translation>
    </message>
    <message>
        <source>&quot;Start a new history&quot; keeps the old file, unchanged, as %1 and starts an empty history. &quot;Quit&quot; changes nothing.</source>
        <translation>«بدء سجلّ جديد» يحتفظ بالملف القديم كما هو باسم %1 ويبدأ سجلًا فارغًا. «إنهاء» لا يغيّر شيئًا.</translation>
    </message>
    <message>
        <source>The file that keeps your past attempts could not be opened, so the quizzes cannot start.

%1.</source>
        <translation>تعذّر فتح الملف الذي يحفظ محاولاتك السابقة، فلا يمكن بدء الاختبارات.

%1.</translation>
    </message>
    <message>
        <source>Put it right, or move it away, and start again.</source>
        <translation>أصلحه أو انقله من مكانه، ثم ابدأ من جديد.</translation>
    </message>
</context>
<context>
    <name>BankCache</name>
    <message>
        <source>%1: %2 imported; %3:</source>
        <translation>%1: استُورد %2؛ %3:</translation>
    </message>
    <message>
        <source>1 question</source>
        <translation>سؤال واحد</translation>
    </message>
    <message numerus="yes">
        <source>%n questions</source>
        <translation>
            <numerusform>%n سؤال</numerusform>
            <numerusform>سؤال واحد</numerusform>
            <numerusform>سؤالان</numerusform>
            <numerusform>%n أسئلة</numerusform>
            <numerusform>%n سؤالًا</numerusform>
            <numerusform>%n سؤال</numerusform>
        </translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>تحذير واحد</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n تحذير</numerusform>
            <numerusform>تحذير واحد</numerusform>
            <numerusform>تحذيران</numerusform>
            <numerusform>%n تحذيرات</numerusform>
            <numerusform>%n تحذيرًا</numerusform>
            <numerusform>%n تحذير</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>… and %n more; brainhop-import lists them all.</source>
        <translation>
            <numerusform>… و%n غيرها؛ يسردها brainhop-import كلها.</numerusform>
            <numerusform>… وواحد آخر؛ يسردها brainhop-import كلها.</numerusform>
            <numerusform>… واثنان آخران؛ يسردها brainhop-import كلها.</numerusform>
            <numerusform>… و%n أخرى؛ يسردها brainhop-import كلها.</numerusform>
            <numerusform>… و%n غيرها؛ يسردها brainhop-import كلها.</numerusform>
            <numerusform>… و%n غيرها؛ يسردها brainhop-import كلها.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BankOpeningPanel</name>
    <message>
        <source>%1 cannot be opened</source>
        <translation>تعذّر فتح %1</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>جارٍ فتح %1</translation>
    </message>
    <message>
        <source>Part of the question bank read</source>
        <translation>الجزء المقروء من بنك الأسئلة</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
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
    <name>ContentOpener</name>
    <message>
        <source>%1: the app could not be started on it</source>
        <translation>%1: تعذّر تشغيل التطبيق عليه</translation>
    </message>
    <message>
        <source>Cannot open it. %1</source>
        <translation>يتعذّر فتحه. %1</translation>
    </message>
    <message>
        <source>%1: not a file on this computer</source>
        <translation>%1: ليس ملفًا على هذا الحاسوب</translation>
    </message>
</context>
<context>
    <name>DueReviewWords</name>
    <message numerus="yes">
        <source>Review %n due questions</source>
        <translation>
            <numerusform>راجع %n سؤالًا مستحقًا</numerusform>
            <numerusform>راجع سؤالًا مستحقًا واحدًا</numerusform>
            <numerusform>راجع سؤالين مستحقين</numerusform>
            <numerusform>راجع %n أسئلة مستحقة</numerusform>
            <numerusform>راجع %n سؤالًا مستحقًا</numerusform>
            <numerusform>راجع %n سؤال مستحق</numerusform>
        </translation>
    </message>
    <message>
        <source>Review due questions</source>
        <translation>راجع الأسئلة المستحقة</translation>
    </message>
    <message>
        <source>Nothing is due.</source>
        <translation>لا شيء مستحق الآن.</translation>
    </message>
    <message numerus="yes">
        <source>Nothing is due. Next: %1, %n questions</source>
        <translation>
            <numerusform>لا شيء مستحق الآن. التالي: %1، %n سؤال</numerusform>
            <numerusform>لا شيء مستحق الآن. التالي: %1، سؤال واحد</numerusform>
            <numerusform>لا شيء مستحق الآن. التالي: %1، سؤالان</numerusform>
            <numerusform>لا شيء مستحق الآن. التالي: %1، %n أسئلة</numerusform>
            <numerusform>لا شيء مستحق الآن. التالي: %1، %n سؤالًا</numerusform>
            <numerusform>لا شيء مستحق الآن. التالي: %1، %n سؤال</numerusform>
        </translation>
    </message>
    <message>
        <source>later today</source>
        <translation>لاحقًا اليوم</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>غدًا</translation>
    </message>
    <message numerus="yes">
        <source>in %n days</source>
        <translation>
            <numerusform>بعد %n يوم</numerusform>
            <numerusform>بعد يوم واحد</numerusform>
            <numerusform>بعد يومين</numerusform>
            <numerusform>بعد %n أيام</numerusform>
            <numerusform>بعد %n يومًا</numerusform>
            <numerusform>بعد %n يوم</numerusform>
        </translation>
    </message>
    <message>
        <source>Review 1 due question</source>
        <translation>راجع سؤالًا مستحقًا واحدًا</translation>
    </message>
    <message>
        <source>Nothing is due. Next: %1, 1 question</source>
        <translation>لا شيء مستحق الآن. التالي: %1، سؤال واحد</translation>
    </message>
</context>
<context>
    <name>ErrorPage</name>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>ERROR: Please try again.</source>
        <translation>خطأ: يُرجى المحاولة مرة أخرى.</translation>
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
    <message>
        <source>Version: 1.00</source>
        <translation>الإصدار: 1.00</translation>
    </message>
</context>
<context>
    <name>LeaveQuizDialog</name>
    <message>
        <source>Leave this quiz?</source>
        <translation>أتغادر هذا الاختبار؟</translation>
    </message>
    <message>
        <source>Your answers will not be kept.</source>
        <translation>لن تُحفظ إجاباتك.</translation>
    </message>
    <message>
        <source>Keep playing</source>
        <translation>متابعة اللعب</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>مغادرة</translation>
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
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 غير موجود.</translation>
    </message>
    <message>
        <source>%1 cannot be read: no permission.</source>
        <translation>تتعذّر قراءة %1: لا إذن بذلك.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>تتعذّر قراءة %1.</translation>
    </message>
    <message>
        <source>Nothing here to open.</source>
        <translation>لا شيء هنا يمكن فتحه.</translation>
    </message>
    <message>
        <source>Question banks and quiz files</source>
        <translation>بنوك الأسئلة وملفات الاختبارات</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>كل الملفات</translation>
    </message>
    <message>
        <source>Every file is listed; one that is no question bank is refused.</source>
        <translation>تُعرض كل الملفات؛ ويُرفض ما ليس بنك أسئلة.</translation>
    </message>
    <message>
        <source>Lists banks named .gift, .aiken, .txt, .xml or .csv, and the category.json or quiz.json of a quiz folder.</source>
        <translation>تُعرض البنوك بالامتدادات gift وaiken وtxt وxml وcsv، وملف category.json أو quiz.json لمجلد اختبارات.</translation>
    </message>
</context>
<context>
    <name>ProgressScreen</name>
    <message>
        <source>Progress</source>
        <translation>التقدّم</translation>
    </message>
    <message>
        <source>By category</source>
        <translation>حسب الفئة</translation>
    </message>
    <message>
        <source>Categories played</source>
        <translation>الفئات التي لُعبت</translation>
    </message>
    <message>
        <source>By quiz</source>
        <translation>حسب الاختبار</translation>
    </message>
    <message>
        <source>Quizzes played</source>
        <translation>الاختبارات التي لُعبت</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>سؤال</translation>
    </message>
    <message>
        <source>Due today: %1 · learned: %2 of %3 · retention over 30 days: %4%</source>
        <translation>المستحق اليوم: %1 · المتعلَّم: %2 من %3 · الاحتفاظ خلال 30 يومًا: %4%</translation>
    </message>
    <message>
        <source>Due today: %1 · learned: %2 of %3</source>
        <translation>المستحق اليوم: %1 · المتعلَّم: %2 من %3</translation>
    </message>
</context>
<context>
    <name>QuizCategoryDetailsScreen</name>
    <message>
        <source>التمارين</source>
        <translation>التمارين</translation>
    </message>
</context>
<context>
    <name>QuizCategoryScreen</name>
    <message>
        <source>المحاور</source>
        <translation>المحاور</translation>
    </message>
</context>
<context>
    <name>QuizHistoryScreen</name>
    <message>
        <source>Quiz History</source>
        <translation>سجل الاختبارات</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>التقدّم</translation>
    </message>
    <message>
        <source>Start Again</source>
        <translation>البدء من جديد</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>مراجعة</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>سؤال</translation>
    </message>
    <message>
        <source>Score: </source>
        <translation>النتيجة: </translation>
    </message>
    <message>
        <source>Time Taken: </source>
        <translation>الوقت المستغرق: </translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>التاريخ: </translation>
    </message>
</context>
<context>
    <name>QuizResultScreen</name>
    <message>
        <source>You have completed the quiz</source>
        <translation>لقد أنهيت الاختبار</translation>
    </message>
    <message>
        <source>Your Score</source>
        <translation>نتيجتك</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>التصحيح</translation>
    </message>
    <message>
        <source>History</source>
        <translation>السجل</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <translation>تهانينا!</translation>
    </message>
    <message>
        <source>TRY AGAIN YOU HAVE BEEN FAILED :( !</source>
        <translation>حاول مرة أخرى، لم تنجح!</translation>
    </message>
    <message>
        <source>Practice round of missed questions: not added to the history</source>
        <translation>جولة تدريب على الأسئلة الفائتة: لا تُضاف إلى السجل</translation>
    </message>
    <message>
        <source>This attempt was not saved in your history: %1.</source>
        <translation>لم تُحفظ هذه المحاولة في سجلك: %1.</translation>
    </message>
    <message>
        <source>Review of due questions: not added to the history</source>
        <translation>مراجعة الأسئلة المستحقة: لا تُضاف إلى السجل</translation>
    </message>
</context>
<context>
    <name>QuizReviewScreen</name>
    <message>
        <source>Review</source>
        <translation>مراجعة</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>الإجابات</translation>
    </message>
    <message>
        <source>Review: %1</source>
        <translation>المراجعة: %1</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>سؤال</translation>
    </message>
    <message>
        <source>Score: </source>
        <translation>النتيجة: </translation>
    </message>
</context>
<context>
    <name>QuizScreen</name>
    <message>
        <source>Choose all that apply</source>
        <translation>اختر كل ما ينطبق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Question %1 of %2</source>
        <translation>السؤال %1 من %2</translation>
    </message>
    <message>
        <source>Practice · %1</source>
        <translation>تدريب · %1</translation>
    </message>
    <message>
        <source>%1 seconds left</source>
        <translation>بقيت %1 ثوانٍ</translation>
    </message>
    <message>
        <source>No time limit</source>
        <translation>بلا حد للوقت</translation>
    </message>
    <message>
        <source>+ Seconds</source>
        <translation>+ ثانية</translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation> ثانية</translation>
    </message>
    <message>
        <source>Review · %1</source>
        <translation>مراجعة · %1</translation>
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
    <name>ScreenWords</name>
    <message>
        <source>٠١٢٣٤٥٦٧٨٩</source>
        <comment>the ten digits a badge writes its count in, 0 to 9</comment>
        <translation>٠١٢٣٤٥٦٧٨٩</translation>
    </message>
    <message numerus="yes">
        <source>%1 سؤال</source>
        <comment>a badge: the count of questions of a quiz</comment>
        <translation>
            <numerusform>%1 سؤال</numerusform>
            <numerusform>سؤال واحد</numerusform>
            <numerusform>سؤالان</numerusform>
            <numerusform>%1 أسئلة</numerusform>
            <numerusform>%1 سؤالًا</numerusform>
            <numerusform>%1 سؤال</numerusform>
        </translation>
    </message>
    <message>
        <source>✓ Right</source>
        <translation>✓ صحيح</translation>
    </message>
    <message>
        <source>✗ Wrong</source>
        <translation>✗ خطأ</translation>
    </message>
    <message>
        <source>– No answer</source>
        <translation>– بلا إجابة</translation>
    </message>
    <message>
        <source>No answer (skipped)</source>
        <translation>بلا إجابة (تم التخطي)</translation>
    </message>
    <message>
        <source>No answer (time ran out)</source>
        <translation>بلا إجابة (انتهى الوقت)</translation>
    </message>
    <message>
        <source>Your answers: %1</source>
        <translation>إجاباتك: %1</translation>
    </message>
    <message>
        <source>Your answer: %1</source>
        <translation>إجابتك: %1</translation>
    </message>
    <message>
        <source>This question has no correct option</source>
        <translation>لا خيار صحيح لهذا السؤال</translation>
    </message>
    <message>
        <source>Correct answer: %1</source>
        <translation>الإجابة الصحيحة: %1</translation>
    </message>
    <message>
        <source>Correct answers: %1</source>
        <translation>الإجابات الصحيحة: %1</translation>
    </message>
    <message>
        <source>the correct answer is %1</source>
        <translation>الإجابة الصحيحة هي %1</translation>
    </message>
    <message>
        <source>the correct answers are %1</source>
        <translation>الإجابات الصحيحة هي %1</translation>
    </message>
    <message>
        <source>the question has no correct option</source>
        <translation>لا خيار صحيح للسؤال</translation>
    </message>
    <message>
        <source>This question has changed in the quiz file since the attempt.</source>
        <translation>تغيّر هذا السؤال في ملف الاختبارات منذ المحاولة.</translation>
    </message>
    <message>
        <source>This quiz is no longer in the quiz file.</source>
        <translation>لم يعد هذا الاختبار في ملف الاختبارات.</translation>
    </message>
    <message>
        <source>Your answer was right.</source>
        <translation>كانت إجابتك صحيحة.</translation>
    </message>
    <message>
        <source>Your answer was wrong.</source>
        <translation>كانت إجابتك خاطئة.</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 ثانية</translation>
    </message>
    <message>
        <source>Question %1: %2 %3</source>
        <translation>السؤال %1: %2 %3</translation>
    </message>
    <message>
        <source>Question %1, %2: no answer, skipped; %3.</source>
        <translation>السؤال %1، %2: بلا إجابة، تم تخطيه؛ %3.</translation>
    </message>
    <message>
        <source>Question %1, %2: no answer, the time ran out; %3.</source>
        <translation>السؤال %1، %2: بلا إجابة، انتهى الوقت؛ %3.</translation>
    </message>
    <message>
        <source>Question %1, %2: your answer %3 was right; %4.</source>
        <translation>السؤال %1، %2: إجابتك %3 صحيحة؛ %4.</translation>
    </message>
    <message>
        <source>Question %1, %2: your answer %3 was wrong; %4.</source>
        <translation>السؤال %1، %2: إجابتك %3 خاطئة؛ %4.</translation>
    </message>
    <message>
        <source>Answers were not kept for this attempt.</source>
        <translation>لم تُحفظ الإجابات لهذه المحاولة.</translation>
    </message>
    <message>
        <source>This quiz is no longer in the quiz file, so its questions cannot be shown.</source>
        <translation>لم يعد هذا الاختبار في ملف الاختبارات، فلا يمكن عرض أسئلته.</translation>
    </message>
    <message>
        <source>Practise the missed question</source>
        <translation>تدرّب على السؤال الفائت</translation>
    </message>
    <message numerus="yes">
        <source>Practise the %n missed questions</source>
        <translation>
            <numerusform>تدرّب على %n سؤال فائت</numerusform>
            <numerusform>تدرّب على السؤال الفائت</numerusform>
            <numerusform>تدرّب على السؤالين الفائتين</numerusform>
            <numerusform>تدرّب على %n أسئلة فائتة</numerusform>
            <numerusform>تدرّب على %n سؤالًا فائتًا</numerusform>
            <numerusform>تدرّب على %n سؤال فائت</numerusform>
        </translation>
    </message>
    <message>
        <source>Category %1</source>
        <translation>الفئة %1</translation>
    </message>
    <message>
        <source>No quiz played yet.</source>
        <translation>لم يُلعب أي اختبار بعد.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries of the history have a score in another form and are left out.</source>
        <translation>
            <numerusform>%n مدخل في السجل نتيجته بصيغة أخرى فتُرك.</numerusform>
            <numerusform>مدخل واحد في السجل نتيجته بصيغة أخرى فتُرك.</numerusform>
            <numerusform>مدخلان في السجل نتيجتهما بصيغة أخرى فتُركا.</numerusform>
            <numerusform>%n مدخلات في السجل نتيجتها بصيغة أخرى فتُركت.</numerusform>
            <numerusform>%n مدخلًا في السجل نتيجته بصيغة أخرى فتُرك.</numerusform>
            <numerusform>%n مدخل في السجل نتيجته بصيغة أخرى فتُرك.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 attempt</source>
        <translation>محاولة واحدة</translation>
    </message>
    <message numerus="yes">
        <source>%n attempts</source>
        <translation>
            <numerusform>%n محاولة</numerusform>
            <numerusform>محاولة واحدة</numerusform>
            <numerusform>محاولتان</numerusform>
            <numerusform>%n محاولات</numerusform>
            <numerusform>%n محاولة</numerusform>
            <numerusform>%n محاولة</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · best %2 · last %3</source>
        <translation>%1 · الأفضل %2 · الأخيرة %3</translation>
    </message>
    <message>
        <source>1 quiz</source>
        <translation>اختبار واحد</translation>
    </message>
    <message numerus="yes">
        <source>%n quizzes</source>
        <translation>
            <numerusform>%n اختبار</numerusform>
            <numerusform>اختبار واحد</numerusform>
            <numerusform>اختباران</numerusform>
            <numerusform>%n اختبارات</numerusform>
            <numerusform>%n اختبارًا</numerusform>
            <numerusform>%n اختبار</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 · %3 of %4 right (%5) · %6</source>
        <translation>%1 في %2 · %3 من %4 صحيحة (%5) · %6</translation>
    </message>
    <message>
        <source>pass %1%</source>
        <translation>النجاح %1%</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 في %2</translation>
    </message>
    <message>
        <source>Score over time: 1 attempt on %1</source>
        <translation>النتيجة عبر الزمن: محاولة واحدة في %1</translation>
    </message>
    <message numerus="yes">
        <source>Score over time: %n attempts from %1 to %2</source>
        <translation>
            <numerusform>النتيجة عبر الزمن: %n محاولة من %1 إلى %2</numerusform>
            <numerusform>النتيجة عبر الزمن: محاولة واحدة من %1 إلى %2</numerusform>
            <numerusform>النتيجة عبر الزمن: محاولتان من %1 إلى %2</numerusform>
            <numerusform>النتيجة عبر الزمن: %n محاولات من %1 إلى %2</numerusform>
            <numerusform>النتيجة عبر الزمن: %n محاولة من %1 إلى %2</numerusform>
            <numerusform>النتيجة عبر الزمن: %n محاولة من %1 إلى %2</numerusform>
        </translation>
    </message>
    <message>
        <source>, first %1, lowest %2, highest %3, last %4.</source>
        <translation>، الأولى %1، الأدنى %2، الأعلى %3، الأخيرة %4.</translation>
    </message>
    <message>
        <source>, scoring in order %1.</source>
        <translation>، والنتائج بالترتيب %1.</translation>
    </message>
    <message>
        <source> The pass mark is %1%.</source>
        <translation> علامة النجاح %1%.</translation>
    </message>
    <message>
        <source>1 entry of the history has a score in another form and is left out.</source>
        <translation>مدخل واحد في السجل نتيجته بصيغة أخرى فتُرك.</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>بايت واحد</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n بايت</numerusform>
            <numerusform>بايت واحد</numerusform>
            <numerusform>بايتان</numerusform>
            <numerusform>%n بايتات</numerusform>
            <numerusform>%n بايتًا</numerusform>
            <numerusform>%n بايت</numerusform>
        </translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>مجلد</translation>
    </message>
    <message>
        <source>%1, folder</source>
        <translation>%1، مجلد</translation>
    </message>
    <message>
        <source>%1, %2, changed %3</source>
        <translation>%1، %2، عُدّل في %3</translation>
    </message>
</context>
<context>
    <name>SettingsProblemWindow</name>
    <message>
        <source>Your settings file cannot be read</source>
        <translation>تتعذّر قراءة ملف إعداداتك</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Start a new history</source>
        <translation>بدء سجلّ جديد</translation>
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
    <message>
        <source>Exam date</source>
        <translation>موعد الامتحان</translation>
    </message>
    <message>
        <source>Until the day, the review of due questions also brings the questions of the category you would be unlikely to recall on it.</source>
        <translation>حتى ذلك اليوم، تأتي مراجعة الأسئلة المستحقة أيضًا بأسئلة الفئة التي يُرجَّح ألّا تتذكرها فيه.</translation>
    </message>
    <message>
        <source>%1 (exam on %2)</source>
        <translation>%1 (الامتحان في %2)</translation>
    </message>
    <message>
        <source>year-month-day</source>
        <translation>سنة-شهر-يوم</translation>
    </message>
    <message>
        <source>Exam date of %1, as year-month-day</source>
        <translation>موعد امتحان %1، بصيغة سنة-شهر-يوم</translation>
    </message>
    <message>
        <source>No exam date</source>
        <translation>لا موعد للامتحان</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>تعيين</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Write the day as year-month-day, such as 2025-06-30.</source>
        <translation>اكتب اليوم بصيغة سنة-شهر-يوم، مثل 2025-06-30.</translation>
    </message>
    <message>
        <source>That day has passed: choose today or a later day.</source>
        <translation>مضى ذلك اليوم: اختر اليوم أو يومًا بعده.</translation>
    </message>
    <message>
        <source>The exam dates could not be read or kept: %1</source>
        <translation>تعذّرت قراءة مواعيد الامتحانات أو حفظها: %1</translation>
    </message>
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
    <message>
        <source>Questions in a round of review</source>
        <translation>عدد الأسئلة في جولة المراجعة</translation>
    </message>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
</context>
<context>
    <name>StudySections</name>
    <message>
        <source>Exams</source>
        <translation>الامتحانات</translation>
    </message>
    <message>
        <source>Ready for %1: %2% of questions</source>
        <translation>الاستعداد ليوم %1: %2% من الأسئلة</translation>
    </message>
    <message>
        <source>%1 questions a day cannot get every question there by then; %2 a day would.</source>
        <translation>لا تكفي %1 أسئلة في اليوم لبلوغ ذلك في كل الأسئلة قبل الموعد؛ يكفي %2 في اليوم.</translation>
    </message>
    <message>
        <source>Where to work</source>
        <translation>أين تعمل</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>المستحق اليوم: %1</translation>
    </message>
    <message>
        <source>Learned (held for 21 days or more): %1 of %2 questions</source>
        <translation>المتعلَّم (يُحفظ 21 يومًا أو أكثر): %1 من %2 سؤالًا</translation>
    </message>
    <message>
        <source>Retention over the last 30 days: %1% of %2 reviews recalled</source>
        <translation>الاحتفاظ خلال آخر 30 يومًا: تُذكِّر %1% من %2 مراجعة</translation>
    </message>
    <message>
        <source>No reviews in the last 30 days.</source>
        <translation>لا مراجعات في آخر 30 يومًا.</translation>
    </message>
    <message>
        <source>Your hardest questions</source>
        <translation>أصعب أسئلتك</translation>
    </message>
    <message>
        <source>Opens the review of the quiz.</source>
        <translation>يفتح مراجعة الاختبار.</translation>
    </message>
    <message>
        <source>The history holds no attempt of this quiz to review.</source>
        <translation>لا يضم السجل محاولة لهذا الاختبار لمراجعتها.</translation>
    </message>
    <message>
        <source>%1 · times missed: %2</source>
        <translation>%1 · مرات الخطأ: %2</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>سؤال</translation>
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
<context>
    <name>Words</name>
    <message>
        <source>, </source>
        <translation>، </translation>
    </message>
</context>
</TS>
